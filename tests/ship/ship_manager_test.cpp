/*
 * Checks how ship messages are taken in and what can be bought, repaired or claimed on the ship
 * held. Apply sends a ship through HandleShip, which checks it against the configuration loaded
 * once for the suite; the queries then combine that ship with its room's records and the coins in
 * GameManager::Money. All of this is static, so a test must apply the ship it needs before it
 * asks. Later tests cover raw message bodies, published changes and the commands made from server
 * results.
 */
#include "ship/ship_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/json.h"
#include "config/game_model.h"
#include "config/records/m_chest.h"
#include "config/records/m_project.h"
#include "config/records/m_ship.h"
#include "protocol/message_ids.h"
#include "protocol/sailrace.pb.h"
#include "session/game_manager.h"

namespace sr {
namespace {

using testing::ElementsAre;
using Messages = Protocol::Messages;

// Two rooms of three pieces; room 1 has a level that unlocks only from room 4, and a free next level.
constexpr const char* kDocument = R"({
  "project": {
    "chests": [{"id": "RoomUpgradePrize.cabin0", "model": 70}, {"id": "Chest.grade.a", "model": 71}],
    "ships": [{"id": "sloop", "engineUpgrade": {"data": [{"price": 40}, {"price": 90, "unblock": 1}]}}],
    "rooms": [
      {"id": "galley", "upgradePrize": 70,
       "upgrades": [{"id": "stove", "prize": 71, "data": [{"price": 100}, {"price": 7}]},
                    {"id": "shelf", "data": [{"price": 500}, {"price": 600}]},
                    {"id": "table", "data": [{"price": 300}]}],
       "wallUpgrade": {"data": [{"price": 50}, {"price": 900}]}},
      {"id": "pantry",
       "upgrades": [{"data": [{"price": 500}]}, {"data": [{"price": 0}]}, {"data": [{"price": 300}, {"price": 5, "unblock": 4}]}],
       "wallUpgrade": {"data": [{"price": 50}]}}
    ]
  }
})";

// current is the index of the highest level owned, and -1 means none. The next level to buy is
// therefore current + 1: from -1 it is level 0.
struct Piece {
    int current = -1;
    bool damaged = false;
    bool complete = false;
};

class ShipManagerTest : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(GameModel::LoadModel(Json::parse(kDocument))); }
    // The coins are static, so each test starts from none and a purchase that succeeds has a
    // reason in the test itself.
    void SetUp() override { GameManager::Money.Set(0); }

    // Builds the message field by field. Fewer pieces than the room has are accepted, as the
    // one-piece ships below show; more are not.
    static ShipManager::ShipPtr Ship(int room, std::vector<Piece> pieces, Piece wall = {}, Piece engine = {},
                                     int free = 0, std::string id = "sloop") {
        auto ship = std::make_shared<Protocol::Ship>();
        ship->set_id(id);
        ship->set_currentroom(room);
        ship->set_freeupgrades(free);
        auto fill = [](Protocol::ShipUpgrade* state, const Piece& piece) {
            state->set_current(piece.current);
            state->set_isdamaged(piece.damaged);
            state->set_iscomplete(piece.complete);
        };
        for (const Piece& piece : pieces) fill(ship->add_roomupgrades(), piece);
        fill(ship->mutable_wallupgrade(), wall);
        fill(ship->mutable_engineupgrade(), engine);
        return ship;
    }
    // A failed ASSERT leaves only this helper, not the test that called it, so the first failure
    // reported is the one to look at.
    static void Apply(ShipManager::ShipPtr ship) { ASSERT_TRUE(ShipManager::HandleShip(std::move(ship))); }
};

TEST_F(ShipManagerTest, BuysANextLevelWithCoinsAtHalfPriceWhenDamagedOrWithAFreeUpgrade) {
    struct Case {
        Piece stove;
        int free;
        std::int64_t coins;
        bool can;
    };
    // The stove costs 100 and then 7. Half of 7 is rounded down, so a repair costs 3 and two coins
    // are not enough. A stove at level 1 has no level 2 to buy, and neither a free upgrade nor a
    // million coins changes that.
    const Case cases[] = {
        {{-1}, 0, 100, true},        // level 0 costs 100
        {{-1}, 0, 99, false},        //
        {{0, true}, 0, 3, true},     // a repair of the 7-coin level costs 3
        {{0, true}, 0, 2, false},    //
        {{-1}, 1, 0, true},          // a free upgrade pays
        {{1}, 1, 1'000'000, false},  // top level: nothing left to buy
    };
    for (const Case& c : cases) {
        Apply(Ship(0, {c.stove, {}, {}}, {}, {}, c.free));
        GameManager::Money.Set(c.coins);
        EXPECT_EQ(ShipManager::CanUpgradeRoom(0), c.can) << c.stove.current << " " << c.coins << " " << c.free;
    }
    // A piece that the ship or the room does not have is never offered.
    GameManager::Money.Set(1'000'000);
    EXPECT_FALSE(ShipManager::CanUpgradeRoom(-1));
    EXPECT_FALSE(ShipManager::CanUpgradeRoom(3));
}

TEST_F(ShipManagerTest, FreeUpgradesPayForPiecesAndWallButNeverTheEngineNorALockedLevel) {
    // SetUp left no coins, so only the two free upgrades can pay here. The engine ignores them and
    // needs its full price of 40.
    Apply(Ship(0, {{}, {}, {}}, {-1}, {-1}, 2));
    EXPECT_TRUE(ShipManager::CanUpgradeRoom(1));
    EXPECT_TRUE(ShipManager::CanUpgradeWall());
    EXPECT_FALSE(ShipManager::CanUpgradeEngine());
    GameManager::Money.Set(40);
    EXPECT_TRUE(ShipManager::CanUpgradeEngine());

    // The engine's second level unlocks from room 1, the pantry's table level 1 from room 4.
    Apply(Ship(0, {{}, {}, {}}, {-1}, {0}, 2));
    GameManager::Money.Set(1'000'000);
    EXPECT_FALSE(ShipManager::CanUpgradeEngine());
    // With plenty of coins and free upgrades only the lock can refuse. Room 1 satisfies the
    // engine's "unblock": 1, while the third piece's level 1 asks for room 4.
    Apply(Ship(1, {{}, {}, {0}}, {-1}, {0}, 2));
    EXPECT_TRUE(ShipManager::CanUpgradeEngine());
    EXPECT_FALSE(ShipManager::CanUpgradeRoom(2));
}

TEST_F(ShipManagerTest, FindsTheCheapestAndDearestPendingPrices) {
    // Next prices 500, 0 and 300: a zero resets the running minimum and the next candidate replaces it.
    Apply(Ship(1, {{-1}, {-1}, {-1}}, {-1}));
    EXPECT_EQ(ShipManager::FindMinUpgradePrice(), 300);
    EXPECT_EQ(ShipManager::FindMaxUpgradePrice(), 500);
    // The wall counts for the dearest only; damage changes neither; a finished room gives 0.
    Apply(Ship(0, {{0, true}, {0}, {0}}, {0}));
    EXPECT_EQ(ShipManager::FindMinUpgradePrice(), 7);
    EXPECT_EQ(ShipManager::FindMaxUpgradePrice(), 900);
    // NextPrice does halve for damage, 7 to 3, where the minimum above stays at the full 7.
    EXPECT_EQ(ShipManager::NextPrice(ShipManager::Data->roomupgrades(0), *ShipManager::RoomModel->Upgrades[0]), 3);
    // Every piece and the wall own their last level, so no candidate is left.
    Apply(Ship(0, {{1}, {1}, {0}}, {1}));
    EXPECT_EQ(ShipManager::FindMinUpgradePrice(), 0);
    EXPECT_EQ(ShipManager::FindMaxUpgradePrice(), 0);
}

TEST_F(ShipManagerTest, CountsStarsAndKnowsWhichGradesCanBeClaimed) {
    Apply(Ship(0, {{1}, {0, true}, {-1}}, {1, true}, {0, true}));
    // Each owned level is a star, so an index counts one more than its value: 1 gives 2, 0 gives
    // 1, -1 gives 0. The last 2 is the wall; the engine, although at level 0, adds nothing.
    EXPECT_EQ(ShipManager::Stars(), 2 + 1 + 0 + 2);
    // The stove is at its top level and can be claimed. The shelf still has level 1 ahead of it,
    // and 3 is past the last piece.
    EXPECT_TRUE(ShipManager::CanComplete(0));
    EXPECT_FALSE(ShipManager::CanComplete(1));
    EXPECT_FALSE(ShipManager::CanComplete(3));
    EXPECT_TRUE(ShipManager::CheckComplete());
    // The damaged shelf is enough for this.
    EXPECT_TRUE(ShipManager::IsDamaged());

    Apply(Ship(0, {{1, false, true}, {0}, {-1}}, {1, true}));
    // The stove's grade is already marked complete, so it cannot be claimed a second time.
    EXPECT_FALSE(ShipManager::CanComplete(0));
    EXPECT_TRUE(ShipManager::CheckComplete());  // a claimed grade still counts
    EXPECT_FALSE(ShipManager::IsDamaged());     // the wall is not looked at
}

TEST_F(ShipManagerTest, DropsAShipThatDoesNotFitTheConfigurationAndKeepsTheLastOne) {
    Apply(Ship(0, {{0}, {0}, {0}}));
    const auto good = ShipManager::Data;
    // In order: an unknown ship id, a room past the last, a negative room, four pieces where the
    // room has three, a piece above its top level, one below -1, a wall above its top and an
    // engine above its top.
    for (const auto& bad :
         {Ship(0, {{0}}, {}, {}, 0, "frigate"), Ship(2, {{0}}), Ship(-1, {{0}}), Ship(0, {{0}, {0}, {0}, {0}}),
          Ship(0, {{2}, {0}, {0}}), Ship(0, {{-2}, {0}, {0}}), Ship(0, {{0}}, {2}), Ship(0, {{0}}, {}, {5})}) {
        EXPECT_FALSE(ShipManager::HandleShip(bad)) << bad->DebugString();
        // Comparing pointers shows that the held ship was not even replaced by an equal one. The
        // room record and the published room number must stay with it, or readers would see a mix
        // of two ships.
        EXPECT_EQ(ShipManager::Data, good);
        EXPECT_EQ(ShipManager::RoomModel, GameModel::Project->Rooms[0].get());
        EXPECT_EQ(ShipManager::CurrentRoom.Get(), 0);
    }
}

TEST_F(ShipManagerTest, KeepsTheHeldShipsRecordsReadableWhenANewConfigurationLoads) {
    Apply(Ship(0, {{0}, {0}, {0}}));
    // Taken before the reload, to compare with what the held record says after it.
    const int stars = ShipManager::RoomModel->Stars();
    // A new configuration replaces the one the held ship was checked against; until the next ship comes, a reader
    // replaying the held one still finds its room whole (the sanitizer build catches a freed one).
    ASSERT_TRUE(GameModel::LoadModel(Json::parse(kDocument)));
    // The new project has its own record for the same room. The manager goes on pointing at the
    // old one, which must stay alive until another ship is accepted.
    EXPECT_NE(ShipManager::RoomModel, GameModel::Project->Rooms[0].get());
    EXPECT_EQ(ShipManager::RoomModel->Id, "galley");
    EXPECT_EQ(ShipManager::RoomModel->Stars(), stars);
    Apply(Ship(0, {{0}, {0}, {0}}));
    // Accepting a ship is what moves the manager over to the new records.
    EXPECT_EQ(ShipManager::RoomModel, GameModel::Project->Rooms[0].get());
}

// The manager as the client feeds it, one message at a time.
struct Feed : ShipManager {
    using ShipManager::OnHandleMessage;
};

TEST_F(ShipManagerTest, TakesShipsFromTheWireAndDropsBodiesThatAreNoShip) {
    Feed feed;
    const std::string bytes = Ship(1, {{0}})->SerializeAsString();
    // Goes in as raw bytes, so the parsing is covered as well as the check that Apply exercises.
    feed.OnHandleMessage(Messages::Ship, Corvex::Bytes(bytes.begin(), bytes.end()));
    ASSERT_NE(ShipManager::Data, nullptr);
    EXPECT_EQ(ShipManager::CurrentRoom.Get(), 1);
    const auto held = ShipManager::Data;
    // Each byte has its continuation bit set, so the first field tag never ends and parsing fails.
    feed.OnHandleMessage(Messages::Ship, Corvex::Bytes{0xff, 0xff, 0xff});
    EXPECT_EQ(ShipManager::Data, held);
}

TEST_F(ShipManagerTest, PublishesAnEqualShipOnceButHoldsTheNewest) {
    Owner owner;
    std::vector<int> rooms;
    ShipManager::RxData.Subscribe(owner,
                                  [&](const ShipManager::ShipPtr& ship) { rooms.push_back(ship->currentroom()); });
    Apply(Ship(1, {{0}}));
    // A separate object with the same contents. Subscribers hear nothing of it, yet Data must
    // point at it afterwards, so being equal spares only the publishing.
    auto again = Ship(1, {{0}});
    Apply(again);
    EXPECT_EQ(ShipManager::Data, again);
    Apply(Ship(0, {{0}}));
    EXPECT_THAT(rooms, ElementsAre(1, 0));
    EXPECT_EQ(ShipManager::Model, GameModel::Project->Ships[0].get());
}

TEST_F(ShipManagerTest, TurnsResultsAndRoomNoticesIntoCommandsAndIgnoresBadOnes) {
    // These levels decide the numbers heard below, because a result names at most a piece and no
    // level.
    Apply(Ship(0, {{0}, {1}, {-1}}, {0}, {1}));
    Owner owner;
    std::vector<std::string> heard;
    ShipManager::OnUpgradePiece.Subscribe(owner, [&](const UpgradeData& d) {
        heard.push_back("piece " + std::to_string(d.Index) + " " + std::to_string(d.Level));
    });
    ShipManager::OnUpgradeWall.Subscribe(owner, [&](int level) { heard.push_back("wall " + std::to_string(level)); });
    ShipManager::OnUpgradeEngine.Subscribe(owner,
                                           [&](int level) { heard.push_back("engine " + std::to_string(level)); });
    ShipManager::OnCompleteRoom.Subscribe(owner, [&](int room) { heard.push_back("room " + std::to_string(room)); });

    // The level reported is the held one plus one: piece 1 goes from 1 to 2, the wall from 0 to 1
    // and the engine from 1 to 2.
    ShipManager::HandleResult(Messages::UpgradeRoom, 0, {{"id", "1"}});
    ShipManager::HandleResult(Messages::UpgradeRoom, 0, {});
    // An index past the last piece, a negative one, no number, a number with a tail and an empty
    // text; none may reach the subscribers.
    for (const char* bad : {"3", "-1", "x", "1x", ""})
        ShipManager::HandleResult(Messages::UpgradeRoom, 0, {{"id", bad}});
    // The id is good here; the nonzero second argument alone makes the result ignored.
    ShipManager::HandleResult(Messages::UpgradeRoom, 1, {{"id", "0"}});
    ShipManager::HandleResult(Messages::UpgradeWall, 0, {});
    ShipManager::HandleResult(Messages::UpgradeEngine, 0, {});
    // A grade result raises none of the four commands listened to.
    ShipManager::HandleResult(Messages::Grade, 0, {{"id", "0"}});
    // The single byte is the room number. The empty body after it has none and is dropped.
    ShipManager::HandleCompleteRoom({0x03});
    ShipManager::HandleCompleteRoom({});
    EXPECT_THAT(heard, ElementsAre("piece 1 2", "wall 1", "engine 2", "room 3"));
}

TEST_F(ShipManagerTest, FindsThePendingRoomPrizeAmongTheProfileChests) {
    EXPECT_EQ(ShipManager::RoomUpgradePrize(), nullptr);
    auto profile = std::make_shared<Protocol::GameProfile>();
    profile->add_chests("Chest.grade.a");
    // The profile is shared and not copied, so the chest added further down is seen without
    // setting Data again.
    GameManager::Data = profile;
    // The profile holds a chest, but not one that counts as a room prize.
    EXPECT_EQ(ShipManager::RoomUpgradePrize(), nullptr);
    profile->add_chests("RoomUpgradePrize.cabin0");
    EXPECT_EQ(ShipManager::RoomUpgradePrize(), GameModel::Project->Chest("RoomUpgradePrize.cabin0"));
    // Data is static, and the profile would otherwise stay for whatever test runs next.
    GameManager::Data = nullptr;
}

}  // namespace
}  // namespace sr
