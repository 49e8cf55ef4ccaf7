/*
 * Builds small races from lists of distances and compares lane order, place by distance, paging
 * and race fraction with results worked out by hand. The helpers take the race and the player's id
 * as arguments, so these tests push no message and run no manager. Ships are told apart by profile
 * id, and the own ship stands third in a race of three or more.
 */
#include "race/race_lanes.h"

#include <gtest/gtest.h>

#include "race_fixture.h"

namespace sr::testing {
namespace {

class RaceLanes : public RaceTest {
protected:
    // Ships A to H with ids 1 to 8; the own ship (id 7) third, as C.
    Velmora::Protocol::Sailrace Race(std::initializer_list<int> distances) {
        Velmora::Protocol::Sailrace race;
        // Ten ids allow at most ten distances; a race of two ends before the own ship is reached.
        const std::int64_t ids[] = {1, 2, kOwnId, 4, 5, 6, 8, 9, 10, 11};
        int i = 0;
        for (int distance : distances) {
            AddShip(race, ids[i], ids[i] != kOwnId, 0, distance, i + 1);
            ++i;
        }
        return race;
    }
    static std::vector<std::int64_t> Ids(const std::vector<Velmora::Protocol::SailraceShip*>& ships) {
        std::vector<std::int64_t> ids;
        for (const auto* ship : ships) ids.push_back(ship->Target().Profile().Id());
        return ids;
    }
};

TEST_F(RaceLanes, TheOwnShipSailsFirstAndTheOthersInReverseOrder) {
    auto race = Race({0, 0, 0, 0, 0, 0, 0, 0});
    // A, B, C (own), D, E, F, G, H fill the lanes with C, H, G, F, E, D, B, A.
    EXPECT_EQ(Ids(LaneOrder(race, kOwnId)), (std::vector<std::int64_t>{kOwnId, 9, 8, 6, 5, 4, 2, 1}));
    auto few = Race({0, 0, 0});
    EXPECT_EQ(Ids(LaneOrder(few, kOwnId)), (std::vector<std::int64_t>{kOwnId, 2, 1})) << "spare lanes stay empty";
    auto many = Race({0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(LaneOrder(many, kOwnId).size(), 8u) << "ships past the lanes are left out";
    auto without = Race({0, 0});
    EXPECT_EQ(Ids(LaneOrder(without, 99)), (std::vector<std::int64_t>{2, 1})) << "a race without the player";
}

TEST_F(RaceLanes, TheMapCountsThePlaceByDistanceWithLevelShipsInReverseOrder) {
    // Only the ship at 900 is ahead of the own 500, so the place is 2.
    EXPECT_EQ(DistancePlace(Race({900, 100, 500, 400, 0, 0, 0, 0}), kOwnId), 2);
    EXPECT_EQ(DistancePlace(Race({500, 500, 500}), kOwnId), 1) << "level with the two before it, it counts first";
    EXPECT_EQ(DistancePlace(Race({500, 600}), kOwnId), 1) << "no own ship";
}

TEST_F(RaceLanes, PagingByPlaceWrapsAtBothEnds) {
    auto race = Race({80, 70, 60, 50, 40, 30, 20, 10});
    struct Case {
        int place, step;
        std::int64_t expected;
    };
    // From place 1 a step back lands on place 8, whose ship has id 9; from place 8 a step forward
    // lands on place 1 and id 1.
    for (const Case c : {Case{3, -1, 2}, Case{3, +1, 4}, Case{1, -1, 9}, Case{8, +1, 1}}) {
        const auto* ship = ShipByPlaceStep(race, c.place, c.step);
        ASSERT_NE(ship, nullptr);
        EXPECT_EQ(ship->Target().Profile().Id(), c.expected) << c.place << " " << c.step;
    }
    Velmora::Protocol::Sailrace empty;
    EXPECT_EQ(ShipByPlaceStep(empty, 1, 1), nullptr);
}

TEST(RaceFraction, AShareOfTheRaceWithoutDividingByNothing) {
    EXPECT_FLOAT_EQ(RaceFraction(500, 1000), 0.5f);
    EXPECT_FLOAT_EQ(RaceFraction(1500, 1000), 1.0f);
    EXPECT_FLOAT_EQ(RaceFraction(-5, 1000), 0.0f);
    EXPECT_FLOAT_EQ(RaceFraction(500, 0), 0.0f);
}

}  // namespace
}  // namespace sr::testing
