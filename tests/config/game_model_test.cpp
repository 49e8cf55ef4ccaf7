/*
 * Checks how a JSON configuration document becomes linked records, and what the model answers when
 * parts of it are absent or wrong. Records refer to each other by number or id, and those
 * references are resolved late, once the records they point to exist. Load parses a text and
 * returns the current project, which is static state shared by the tests, as are the checks
 * waiting for a load. The sprite tests also need an activated GameModel component, because the
 * static lookups use the pictures set on it.
 */
#include "config/game_model.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "config/records/m_project.h"
#include "expect_log.h"
#include "first_scene.h"

namespace sr {
namespace {

using testing::ElementsAre;

// A small document that touches every kind of link between records.
const char* const kDocument = R"({
  "localization": [{"id": "en", "k": "v"}],
  "category": [{"id": "c", "model": 900}],
  "project": {
    "boost": 3, "freeAddedSpinPeriod": 30,
    "ships": [{"id": "ship_default", "speed": 10, "engineUpgrade": {"id": "engine", "prize": 1, "data": [{"price": 5000000000}]}}],
    "dropResults": [{"slotType": "coin", "resultType": "ENERGY", "countSlots": 3, "prizeCount": 7}],
    "chests": [
      {"id": "Chest.Quest", "model": 1, "items": [{"type": "EnergyLimit", "count": 4}, {"type": "Money", "count": 10}]},
      {"id": "GoldLeague", "model": 2, "icon": ""},
      {"id": "t1.1", "model": 3}, {"id": "t1.3", "model": 4},
      {"id": "zero", "model": 0}
    ],
    "quests": [{"id": "q1", "group": "g", "chest": 1, "next": {"id": "q2", "group": "g", "reward": 2, "next": {"id": "q3"}}},
               {"id": "q4", "group": "nowhere"}],
    "questGroups": [{"id": "g", "category": "Main"}],
    "rooms": [{"id": "r0", "upgradePrize": 1, "wallUpgrade": {"data": [{}, {}]}, "upgrades": [{"data": [{}]}, {"prize": 2}]}],
    "shop": [{"id": "energy.2", "type": "Energy", "count": 100}, {"id": "energy.special.2", "type": "Energy", "count": 150},
             {"id": "coins.1", "type": "Reroll"}],
    "promos": [{"id": "a", "price": 4.99}, {"id": "b", "price": 9.99}, {"id": "c", "price": 4.99, "cooldown": -1}],
    "limited": [{"id": "adsMoney"}],
    "leagues": [{"type": "GoldLeague", "chest": 2, "secondPlace": 1}],
    "bet": [{"minEnergy": 0, "maxEnergy": 10, "count": [5]}, {"minEnergy": 11, "maxEnergy": 50, "count": [5, 10]}],
    "tournaments": [{"id": "t1", "model": 50, "rules": [{"type": "Coin", "prize": 1}, {"type": "TourCoin", "prize": 8}]}],
    "tournamentSteps": [{"id": "s", "steps": [{"value": 1, "prize": 3}, {"value": 2}]}],
    "dailyBonus": [{"days": 1, "chest": 4}],
    "collections": [{"room": 0, "chest": 3, "items": [{"id": 11, "rarity": 2}]}],
    "mainTutorial": {"CoinEarning": 0, "Attack": 0},
    "sailraceTutorial": [{"id": "Race", "clientStep": 9}]
  }
})";

MProject& Load(const char* text) {
    // A failed load shows up here as a test failure. The reference returned below is to the
    // project of this load, so each test takes a new one after loading again.
    EXPECT_TRUE(GameModel::LoadModel(Json::parse(text)));
    return *GameModel::Project;
}

TEST(GameModel, BuildsTheDocumentAndResolvesEveryLateLink) {
    MProject& p = Load(kDocument);
    EXPECT_TRUE(GameModel::IsLoad);
    // Prizes refer to a chest by its "model" number, not by its id or its place in the list. The
    // ships come before the chests in the document, so this link cannot be made while the ship is
    // being read.
    EXPECT_EQ(p.Default()->EngineUpgrade.Prize, p.Chest(1));
    // The price is larger than 32 bits can hold.
    EXPECT_EQ(p.Default()->EngineUpgrade.Data[0]->Price, 5'000'000'000);
    EXPECT_EQ(p.Default()->MaxSpeed(), 13);
    EXPECT_EQ(p.FreeAddedSpinPeriod, std::chrono::minutes(30));
    // Drop results read enumeration texts without regard to case: "coin" and "ENERGY" come back
    // under their proper names.
    EXPECT_EQ(p.DropResults[0]->ToString(), "SlotType: Coin ResultType: Energy CountSlots: 3 PrizeCount: 7");

    const MShipRoom& room = *p.Rooms[0];
    EXPECT_EQ(room.UpgradePrize, p.Chest(1));
    // Taken from the EnergyLimit item of the linked chest, whose count is 4, so the chest has to
    // be resolved first.
    EXPECT_EQ(room.EnergyRoomUpgradeBonus, 4);
    EXPECT_EQ(room.Upgrades[1]->Prize, p.Chest(2));
    // Equals the two data entries of the wall plus the one of the first upgrade; the second
    // upgrade has none.
    EXPECT_EQ(room.Stars(), 3);

    std::vector<std::string> all;
    for (const MQuest* q : p.AllQuests) all.push_back(q->Id);
    // A chain of "next" quests is listed from its far end, so q3 comes before q2 and q1, and only
    // then the next top-level quest. The unknown group of q4 does not fail the load.
    EXPECT_THAT(all, ElementsAre("q3", "q2", "q1", "q4"));
    EXPECT_EQ(p.Quest("q1")->Chest, p.Chest(1));
    EXPECT_EQ(p.Quest("q2")->Reward, p.Chest(2));
    EXPECT_EQ(p.Quest("q3")->GroupModel, nullptr);
    EXPECT_EQ(p.Quest("q1")->GroupModel, p.QuestGroup("g"));
    EXPECT_EQ(p.Quest("q1")->Last().Id, "q3");

    // The two offers are paired by id, with "special" put before the number. The link goes one
    // way: the special offer has none of its own.
    EXPECT_EQ(p.ShopOffer("energy.2")->Special, p.ShopOffer("energy.special.2"));
    // In percent over the plain offer: 150 against 100 gives 50.
    EXPECT_FLOAT_EQ(p.ShopOffer("energy.special.2")->Bonus, 50.0f);
    EXPECT_EQ(p.ShopOffer("energy.special.2")->Special, nullptr);
    EXPECT_EQ(p.Rerolls().size(), 1u);

    std::vector<std::string> promos;
    for (const auto& promo : p.Promos) promos.push_back(promo->Id);
    // Dearest first; "a" and "c" cost the same and keep their order from the document.
    EXPECT_THAT(promos, ElementsAre("b", "a", "c"));
    // A cooldown of -1 marks a promo as unique.
    EXPECT_TRUE(p.Promos[2]->IsUnique);
    EXPECT_EQ(p.AdsMoneyOffer, p.LimitedOffer("adsMoney"));
    EXPECT_EQ(p.DynamicOffer, nullptr);

    const MLeague& league = *p.League(League::GoldLeague);
    EXPECT_EQ(league.Chest, p.Chest(2));
    EXPECT_EQ(league.SecondPlace, p.Chest(1));
    // An absent place gives no chest, although a chest with model 0 exists; tournament steps below
    // treat an absent prize differently.
    EXPECT_EQ(league.FirstPlace, nullptr);
    // Here the chest is found by its id, which is the league's name. Its icon is an empty text,
    // which is replaced by "Default".
    EXPECT_EQ(p.Chest(League::GoldLeague)->Icon, "Default");

    // Chests belong to a tournament through the start of their id, and the gap at "t1.2" does not
    // end the search.
    EXPECT_THAT(p.Tournament("t1")->Chests, ElementsAre(p.Chest("t1.1"), p.Chest("t1.3")));
    // Read from the TourCoin rule; the prize of 1 on the Coin rule is not used.
    EXPECT_EQ(p.Tournament("t1")->CoinsValue, 8);
    EXPECT_EQ(p.TournamentSteps[0]->Steps[0]->Prize, p.Chest(3));
    EXPECT_EQ(p.TournamentSteps[0]->Steps[1]->Prize, p.Chest(0));  // an absent prize looks up model 0
    EXPECT_EQ(p.TournamentSteps[0]->Steps[1]->Index, 1);
    EXPECT_EQ(p.DailyBonus[0]->Prize, p.Chest(4));
    EXPECT_EQ(p.Collection(0)->Prize, p.Chest(3));
    EXPECT_EQ(p.Card(11)->Rarity, 2);
    // Energy 15 lies in the 11 to 50 range, whose 5 and 10 follow the fixed 1, 2, 3. Energy 99 is
    // in no range, so only the fixed ones remain.
    EXPECT_THAT(p.Bets(15), ElementsAre(1, 2, 3, 5, 10));
    EXPECT_THAT(p.Bets(99), ElementsAre(1, 2, 3));
    EXPECT_EQ(p.MainTutorial.size(), 2u);
    // Steps keep the order of the document; sorted by key, "Attack" would have come first.
    EXPECT_EQ(p.MainTutorial[1]->Id, "Attack");
    EXPECT_EQ(p.TutorialStep("Race"), 9);

    // Only elements of top-level lists are indexed, not the records inside "project".
    EXPECT_EQ(GameModel::Model(50), nullptr);
    ASSERT_NE(GameModel::Model(900), nullptr);
    EXPECT_EQ(GameModel::Model(900)->at("id"), "c");
    EXPECT_EQ(GameModel::Model(12345), nullptr);
}

TEST(GameModel, ChecksMadeDuringTheLoadStillRunInIt) {
    std::vector<std::string> order;
    // Made before the load, so it waits for it. Once a model is loaded, a check runs at once, as
    // the end of this test shows.
    GameModel::Check([&] {
        order.push_back("first");
        EXPECT_FALSE(GameModel::IsLoad);
        // Added while the checks are being run, it goes behind "second" but still runs within the
        // same load.
        GameModel::Check([&] { order.push_back("nested"); });
    });
    GameModel::Check([&] { order.push_back("second"); });
    Scope gone;
    {
        Scope owner;
        // Its owner ends before the load, so the check is dropped without a call.
        GameModel::Check(owner, [&] { order.push_back("ended owner"); });
    }
    Load(kDocument);
    EXPECT_THAT(order, ElementsAre("first", "second", "nested"));
    GameModel::Check([&] { order.push_back("after"); });
    EXPECT_EQ(order.back(), "after");
}

TEST(GameModel, ABrokenRecordIsLoggedAndItsLinksNeverRun) {
    // Each text breaks one rule, such as a room without a wall, a tournament without rules, a
    // whole number written as 2.0, a model number used twice or a missing project. Several have
    // valid records before the broken one, so links are already waiting when the build fails.
    const char* const broken[] = {
        R"({"project": {"chests": [{"model": 1}], "rooms": [{"upgradePrize": 1}]}})",  // no wall
        R"({"project": {"ships": [{"id": "s", "engineUpgrade": {"prize": 1}}], "tournaments": [{"id": "t", "rules": []}]}})",
        R"({"project": {"rooms": [{"upgradePrize": 1, "wallUpgrade": {}}], "dropResults": [{"slotType": "Nothing", "resultType": "Coin"}]}})",
        R"({"project": {"quests": [{"id": "q", "chest": 1}], "shop": [{"id": "nodot"}]}})",
        R"({"project": {"quests": [{"id": "q", "chest": 1}], "rooms": [{"index": 2.0, "wallUpgrade": {}}]}})",
        R"({"project": {}, "more": [{"model": 1}, {"model": 1}]})",
        R"({"project": {"chests": [{"model": 1, "icon": null}]}})",
        R"({"project": {}, "extra": [1]})",
        R"({"nothing": {}})",
    };
    ExpectLoggedErrors expected({"The configuration document cannot be used"});
    for (const char* text : broken) {
        // Failure is reported by the return value and the log; no exception gets out.
        EXPECT_FALSE(GameModel::LoadModel(Json::parse(text))) << text;
        EXPECT_FALSE(GameModel::IsLoad);
    }
    // The links of the broken builds are gone: a good load runs only its own.
    MProject& p = Load(kDocument);
    // Links left over from a failed build would refer to records of a project that is gone, so a
    // failed load has to discard them.
    EXPECT_EQ(p.AllQuests.size(), 4u);
}

TEST(GameModel, EnumerationTextsKeepUnknownNumbersAndFallBackToZero) {
    MProject& p = Load(R"({"project": {
        "chests": [{"model": 1, "items": [{"type": "99"}, {"type": "money"}, {"type": "Energy"}, {"type": "1"}]}],
        "quests": [{"id": "a", "type": "5"}, {"id": "b", "type": "Unknown"}, {"id": "c", "type": "speed"}]}})");
    const auto& items = p.Chest(1)->Items;
    // A number without a name is kept as it is, and its name is simply its digits.
    EXPECT_EQ(int(items[0]->Type), 99);
    EXPECT_EQ(EnumText::Name(items[0]->Type), "99");
    EXPECT_EQ(items[1]->Type, ItemType::Money);
    EXPECT_EQ(items[2]->Type, ItemType::Energy);
    EXPECT_EQ(items[3]->Type, ItemType::Energy);
    EXPECT_EQ(EnumText::Name(p.Quest("a")->Type), "5");
    EXPECT_EQ(p.Quest("b")->Type, GameMetric::Unknown);
    // Case matters for quest types: "speed" is not taken for Speed but falls back to the metric
    // numbered zero, Distance.
    EXPECT_EQ(p.Quest("c")->Type, GameMetric::Distance);
}

std::string Rooms(std::initializer_list<int> indexes) {
    std::string list;
    for (int index : indexes) {
        // Each room gets an empty wall, because a room without one makes the whole load fail.
        list +=
            (list.empty() ? "" : ",") + std::string(R"({"wallUpgrade": {}, "index": )") + std::to_string(index) + "}";
    }
    return R"({"project": {"rooms": [)" + list + "]}}";
}

std::vector<int> PositionsOf(const MProject& p, const std::vector<MShipRoom*>& rooms) {
    std::vector<int> positions;
    for (const MShipRoom* room : rooms) {
        for (std::size_t i = 0; i < p.Rooms.size(); ++i) {
            // Compares addresses, since two rooms may share an index and only the position tells
            // them apart.
            if (p.Rooms[i].get() == room) positions.push_back(int(i));
        }
    }
    return positions;
}

TEST(GameModel, CurrentRoomsShowsOneRoomPerSlotAndNeverReadsPastTheList) {
    // Sixteen rooms for fifteen slots: index 13 stands at positions 13 and 14, and index 14 at
    // position 15.
    const std::string shared = Rooms({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 13, 14});
    MProject& p = Load(shared.c_str());
    // The window covers slots 2 to 14, thirteen of them. Slot 13 shows position 14 and leaves out
    // 13, so the shared slot takes up one place.
    EXPECT_THAT(PositionsOf(p, p.CurrentRooms(15)), ElementsAre(2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15));
    EXPECT_EQ(PositionsOf(p, p.CurrentRooms(5)).size(), 13u);
    // A number far beyond the list is held to its end.
    EXPECT_EQ(PositionsOf(p, p.CurrentRooms(400)).back(), 15);

    const std::string few = Rooms({0, 1, 2});
    MProject& small = Load(few.c_str());
    // With fewer rooms than the window holds, all are shown, whatever number is asked for.
    EXPECT_THAT(PositionsOf(small, small.CurrentRooms(0)), ElementsAre(0, 1, 2));
    EXPECT_THAT(PositionsOf(small, small.CurrentRooms(20)), ElementsAre(0, 1, 2));
    MProject& none = Load(R"({"project": {}})");
    EXPECT_TRUE(none.CurrentRooms(3).empty());
}

SpritePtr Named(std::string name) {
    auto sprite = std::make_shared<Sprite>();
    // The name is all that the tests compare, so it shows which picture a lookup chose.
    sprite->name = std::move(name);
    return sprite;
}

TEST(GameModel, SpriteLookupsFallBackWithoutCrashingOnMissingChests) {
    test::FirstScene first;
    GameModel& model = first.Add<GameModel>("GameModel");
    // Needed before the lookups, which are static and work through the activated component.
    first.Activate();
    model._itemSprites = {Named("Default"), Named("quest_money"), Named("item_energy"), Named("item_energy_small")};
    // Answers every request and repeats the name asked for, so a result shows which name was
    // looked up. The prize atlas below finds nothing, which forces the fallback to this one.
    model._chestsAtlas = [](std::string_view name) { return Named("chest:" + std::string(name)); };
    model._questPrizeAtlas = [](std::string_view) { return SpritePtr(); };
    model._questSprites = {{Named("unknown"), GameMetric::Unknown}, {Named("speed"), GameMetric::Speed}};
    MProject& p = Load(
        R"({"project": {"chests": [{"model": 1, "icon": "hidden"}, {"model": 2, "icon": "gold", "items": [{"type": "Energy"}, {}]}],
        "quests": [{"id": "none", "chest": 7}, {"id": "hidden", "chest": 1, "type": "Speed"}, {"id": "gold", "chest": 2}]}})");
    EXPECT_EQ(GameModel::Sprite(ItemType::Money, true)->name, "quest_money");
    // No picture is set for a shield, so the one named "Default" stands in.
    EXPECT_EQ(GameModel::Sprite(ItemType::Shield, false)->name, "Default");
    const MGameItem& energy = *p.Chest(2)->Items.front();
    EXPECT_EQ(energy.SmallSprite()->name, "item_energy_small");
    EXPECT_EQ(energy.Sprite()->name, "item_energy");
    // Chest 7 does not exist, so the quest has no prize to show.
    EXPECT_EQ(GameModel::PrizeSprite(p.Quest("none")), nullptr);
    // This chest does exist, but the icon text "hidden" means that no picture is wanted.
    EXPECT_EQ(GameModel::PrizeSprite(p.Quest("hidden")), nullptr);
    EXPECT_EQ(GameModel::PrizeSprite(p.Quest("gold"))->name, "chest:gold");
    // A null argument is allowed and gives the wooden chest; the race lookup has its own variant
    // of it.
    EXPECT_EQ(GameModel::RaceSprite(nullptr)->name, "chest:Quest_wood_race");
    // The cast picks the chest overload, since a bare nullptr would fit several pointer types.
    EXPECT_EQ(GameModel::Sprite(static_cast<const MChest*>(nullptr))->name, "chest:Quest_wood");
    EXPECT_EQ(GameModel::Sprite(p.Quest("hidden"))->name, "speed");
    // No entry is set for Money, so the picture listed for Unknown is used.
    EXPECT_EQ(GameModel::Sprite(GameMetric::Money)->name, "unknown");
    EXPECT_EQ(GameModel::Sprite(RuleType::TourCoin), nullptr);
}

TEST(GameModel, AChestsPrizeTextAndIconAreItsFirstItems) {
    test::FirstScene first;
    GameModel& model = first.Add<GameModel>("GameModel");
    first.Activate();
    // Both sizes of the money picture are present, so the choice between them is really put to the
    // test.
    model._itemSprites = {Named("Default"), Named("item_money"), Named("item_money_small"), Named("item_energy")};
    MProject& p = Load(R"({"project": {"chests": [
        {"model": 1, "items": [{"type": "Money", "count": 12500}, {"type": "Energy", "count": 3}]},
        {"model": 2, "items": [{"type": "Energy", "count": 40}, {"type": "Money", "count": 9}]},
        {"model": 3}]}})");
    // The short form shortens thousands, 12500 to "12.5K"; 40 is below that and reads the same in
    // both forms.
    EXPECT_EQ(p.Chest(1)->CountTextShort(), "12.5K");
    EXPECT_EQ(p.Chest(1)->PrizeIcon()->name, "item_money") << "the large picture, not the small one";
    EXPECT_EQ(p.Chest(2)->CountTextShort(), "40") << "the first item, not the money";
    EXPECT_EQ(p.Chest(2)->CountText(), "40");
    EXPECT_EQ(p.Chest(2)->PrizeIcon()->name, "item_energy");
    // A chest without items gives an empty text and no picture, so callers need not check for
    // items first.
    EXPECT_EQ(p.Chest(3)->CountTextShort(), "");
    EXPECT_EQ(p.Chest(3)->PrizeIcon(), nullptr);
}

}  // namespace
}  // namespace sr
