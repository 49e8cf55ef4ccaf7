/*
 * Checks that the first ship registry added remains the shared instance and that lookups fall back
 * to its first entry.
 */
#include "ship/ships_manager.h"

#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "engine/scene/node.h"

namespace sr {
namespace {

using ShipsManagerTest = testing::EngineTest;

TEST_F(ShipsManagerTest, TheFirstRegistryStaysAndAnUnknownShipLooksLikeTheFirstEntry) {
    auto& first = LiveRoot("Ships").Add<ShipsManager>();
    first._ships = {{"ship_default", nullptr, nullptr}, {"Ship_Clipper", nullptr, nullptr}};
    // Adding a second registry must not take over Instance. With no entries it has nothing to fall
    // back on, so its lookup throws.
    auto& later = LiveRoot("MoreShips").Add<ShipsManager>();
    ASSERT_EQ(ShipsManager::Instance, &first);

    EXPECT_EQ(first.GetShip("Ship_Clipper").Id, "Ship_Clipper");
    EXPECT_EQ(first.GetShip("ship_clipper").Id, "ship_default");  // ids compare exactly
    EXPECT_EQ(first.GetShip("").Id, "ship_default");
    EXPECT_THROW((void)later.GetShip("Ship_Clipper"), std::logic_error);  // its list was never set
}

}  // namespace
}  // namespace sr
