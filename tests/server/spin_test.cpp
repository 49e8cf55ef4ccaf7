/*
 * Checks the rules of a spin: drawing a row from the weighted drop table, charging the bet and
 * paying the prize once. Spin takes the energy and leaves a pending spin in the player's state;
 * AcquireSpin turns that into coins or energy and clears it. Most tests use a small written table
 * or inline JSON with known weights, and the last one loads the game's own content. Seeded
 * randomness and a fixed time make each run repeat exactly.
 */
#include "server/rules/spin.h"

#include <map>
#include <set>

#include <gtest/gtest.h>

#include "server/content_document.h"
#include "server/rules/profiles.h"
#include "server_fixture.h"

namespace sr::server::test {
namespace {

const TimePoint kNow = FromUnixMs(1'800'000'000'000);

class SpinTest : public testing::Test {
protected:
    void SetUp() override {
        // The content is written before it is loaded, and both the table and the new player are
        // built from the loaded project, so these steps cannot change places.
        WriteContent(folder.Path());
        content = std::make_unique<ContentDocument>(ContentDocument::Load(folder.Path()));
        table = DropTable::FromProject(content->Project());
        state = NewPlayer("new", content->Project(), kNow);
    }
    TempDir folder;
    std::unique_ptr<ContentDocument> content;
    DropTable table;
    PlayerState state;
};

TEST_F(SpinTest, DrawsEveryIndexInsideTheTableAtItsWeight) {
    SeededRandom random(42);
    constexpr int kSpins = 20000;
    // At bet 1 each spin costs one energy, so this amount lasts exactly to the last draw and ends
    // at 0. Nothing is collected in between: a pending spin does not block the next.
    state.energy = kSpins;
    std::map<int, int> counts;
    for (int i = 0; i < kSpins; ++i) {
        const auto index = Spin(state, content->Project(), table, 1, random, kNow);
        ASSERT_TRUE(index);
        ASSERT_GE(*index, 0);
        ASSERT_LT(static_cast<std::size_t>(*index), table.Size());
        ++counts[*index];
    }
    EXPECT_EQ(state.energy, 0);
    // Weights 30, 10, 0, 60 of 100; a seeded run stays well within one point of them.
    const double expected[] = {0.30, 0.10, 0.0, 0.60};
    // For the weight of 60 this means 11,800 to 12,200 of the 20,000 draws. Indexing the map gives
    // 0 for a row that was never drawn.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(counts[i] / double(kSpins), expected[i], 0.01) << "row " << i;
    EXPECT_EQ(counts[2], 0) << "a row of weight 0 is never drawn";

    SeededRandom same(42);
    state.energy = 10;
    std::vector<int> a, b;
    // Draws straight from the table, so the random source alone decides the rows; seeding it again
    // must restart the sequence.
    for (int i = 0; i < 10; ++i) a.push_back(*table.Draw(same, {}));
    same.Seed(42);
    for (int i = 0; i < 10; ++i) b.push_back(*table.Draw(same, {}));
    EXPECT_EQ(a, b) << "the same seed draws the same rows";
}

TEST_F(SpinTest, RefusesBetsThatAreNotAllowedOrNotCovered) {
    SeededRandom random(1);
    struct Case {
        int energy;
        int bet;
        bool drawn;
    };
    // Two reasons to refuse: 2 energy does not cover a bet of 3, while 50 would cover a bet of 5,
    // which becomes available only with more energy, as at 150. Bets of 4 and 0 are refused
    // although covered.
    for (const auto& c : {Case{50, 1, true}, Case{50, 3, true}, Case{2, 3, false}, Case{50, 5, false},
                          Case{150, 5, true}, Case{150, 10, true}, Case{150, 4, false}, Case{50, 0, false}}) {
        state.energy = c.energy;
        state.pendingSpin.reset();
        const auto index = Spin(state, content->Project(), table, c.bet, random, kNow);
        EXPECT_EQ(index.has_value(), c.drawn) << c.energy << " energy, bet " << c.bet;
        // A refused spin leaves the state as it was: 50 energy with bet 5 stays 50, and nothing is
        // pending.
        EXPECT_EQ(state.energy, c.drawn ? c.energy - c.bet : c.energy);
        EXPECT_EQ(state.pendingSpin.has_value(), c.drawn);
    }
}

TEST_F(SpinTest, ACollectedSpinPaysOnceTimesTheBet) {
    struct Case {
        int index;
        int bet;
        std::int64_t money;
        int energy;
        bool claimed;
    };
    // Row 0 pays 100 coins per bet, so bet 3 makes 300 + 300 = 600. Row 1 pays 5 energy per bet,
    // so bet 2 makes 50 + 10 = 60. Row 3 has no prize to claim.
    for (const auto& c : {Case{0, 3, 600, 50, true}, Case{1, 2, 300, 60, true}, Case{3, 2, 300, 50, false}}) {
        state = NewPlayer("new", content->Project(), kNow);
        // Set by hand, so the row is known and no energy was charged for it.
        state.pendingSpin = PendingSpin{c.index, c.bet};
        EXPECT_EQ(AcquireSpin(state, table, kNow).has_value(), c.claimed) << "row " << c.index;
        EXPECT_FALSE(AcquireSpin(state, table, kNow)) << "a second claim pays nothing";
        EXPECT_EQ(state.money, c.money) << "row " << c.index;
        EXPECT_EQ(state.energy, c.energy) << "row " << c.index;
    }
    state.pendingSpin = PendingSpin{99, 1};
    EXPECT_FALSE(AcquireSpin(state, table, kNow)) << "an index outside the table pays nothing";
}

TEST(DropTable, DrawsOnlyTheRowsOfThePlayersRoomAndState) {
    const auto project = nlohmann::ordered_json::parse(R"({"dropResults": [
        {"slotType": "Energy", "resultType": "Energy", "weight": 1},
        {"slotType": "Coin", "resultType": "Coin", "weight": 1, "room": 0},
        {"slotType": "Coin", "resultType": "Coin", "weight": 1, "room": 1},
        {"slotType": "Fuel", "resultType": "Fuel", "weight": 1},
        {"slotType": "TourCoin", "resultType": "TourCoin", "weight": 1}]})");
    const auto table = DropTable::FromProject(project);
    struct Case {
        DrawContext context;
        std::set<int> rows;
    };
    // Rows without a room count everywhere. Room 7 has none of its own and gets those of room 1,
    // the highest room that has some. Fuel is added by the second field, racing, and TourCoin by
    // the third.
    for (const auto& c :
         {Case{{0, false, false}, {0, 1}}, Case{{1, false, false}, {0, 2}}, Case{{7, false, false}, {0, 2}},
          Case{{0, true, false}, {0, 1, 3}}, Case{{1, true, true}, {0, 2, 3, 4}}}) {
        SeededRandom random(3);
        std::set<int> drawn;
        // With at most four rows of equal weight, 500 draws meet them all. A failed draw enters
        // the set as -1 and spoils the comparison.
        for (int i = 0; i < 500; ++i) drawn.insert(table.Draw(random, c.context).value_or(-1));
        EXPECT_EQ(drawn, c.rows) << "room " << c.context.room << " racing " << c.context.racing;
    }
}

TEST(DropTable, RefusesRowsTheClientCouldNotRead) {
    // In turn: no slot type, an unknown one, a negative weight, an object in place of the list,
    // and a room that is no number.
    for (const char* rows : {R"([{"resultType": "Coin"}])", R"([{"slotType": "Gold", "resultType": "Coin"}])",
                             R"([{"slotType": "Coin", "resultType": "Coin", "weight": -1}])", R"({"a": 1})",
                             R"([{"slotType": "Coin", "resultType": "Coin", "room": "first"}])"}) {
        const auto project = nlohmann::ordered_json::parse(std::string(R"({"dropResults": )") + rows + "}");
        EXPECT_THROW(DropTable::FromProject(project), std::runtime_error) << rows;
    }
    // Types may also be written as numbers in text, and "100" is read as None. The row is valid
    // without a weight or a room.
    const auto numeric = nlohmann::ordered_json::parse(R"({"dropResults": [{"slotType": "4", "resultType": "100"}]})");
    EXPECT_EQ(DropTable::FromProject(numeric).Row(0).resultType, SlotType::None);
}

}  // namespace
}  // namespace sr::server::test

namespace sr::server::test {
namespace {

TEST(GameContent, LoadsAndHasADrawForEveryRoom) {
    const auto content = ContentDocument::Load(SAILRACE_CONTENT_DIR);
    const auto table = DropTable::FromProject(content.Project());
    // Content without rooms counts as 0 and fails the assertion below, where the loop alone would
    // pass without a single draw.
    const auto rooms = content.Project().value("rooms", nlohmann::ordered_json::array()).size();
    ASSERT_GT(rooms, 0u);
    SeededRandom random(5);
    for (int room = 0; room < static_cast<int>(rooms); ++room) {
        const auto index = table.Draw(random, {room, false, false});
        ASSERT_TRUE(index) << "room " << room;
        EXPECT_LT(static_cast<std::size_t>(*index), table.Size());
    }
    const auto state = NewPlayer("new", content.Project(), FromUnixMs(0));
    // The server tests that run on this content count from these two amounts.
    EXPECT_EQ(state.energy, 50);
    EXPECT_EQ(state.money, 300);
}

}  // namespace
}  // namespace sr::server::test
