#pragma once

#include <optional>
#include <vector>

namespace sr {

/// What the head-up display decides, apart from the nodes that show it: the star count of a ship, when fuel
/// and shields are full, where the speed needle points, which blocks a page shows, and which animation the fuel
/// and shield counters play.
class HudRules {
public:
    /// The animation a fuel or shield counter plays.
    enum class Gauge { Idle, Full, Empty };

    /// The blocks of the display a page shows; coins and shields show everywhere.
    struct Blocks {
        bool fuel = false;
        bool stars = false;
        bool distance = false;
        bool speed = false;
    };

    /// The speed markers of the own race ship.
    struct Markers {
        enum class Icon { Normal, Boost, Crash };
        bool boost = false;
        bool crash = false;
        Icon icon = Icon::Normal;
    };

    /// Every star of a ship: 30 per finished room, plus the current wall and pieces (level + 1 each).
    [[nodiscard]] static int StarTotal(int currentRoom, int wallLevel, const std::vector<int>& pieceLevels,
                                       int collectionStars);
    /// Fuel barrels and shields are full at three, or four with a subscription.
    [[nodiscard]] static bool IsFull(int units, bool vip) { return units == (vip ? 4 : 3); }
    /// The needle's angle for a race ship's boost and crash (degrees, counter-clockwise); a crash outweighs a boost.
    [[nodiscard]] static float ArrowAngle(int boost, int crash);
    /// The fuel shows whenever the ship races; the stars everywhere but on the race page, and the distance and
    /// speed only there while racing.
    [[nodiscard]] static Blocks BlocksFor(bool racePage, bool inRace);
    /// Only a racing ship runs dry: outside a race the tank never reads empty.
    [[nodiscard]] static bool FuelEmpty(bool inRace, int fuelMinutes) { return inRace && fuelMinutes == 0; }
    /// The border turns to VIP for a subscription the configuration knows, once the welcome has played or at
    /// once for a period of two or more.
    [[nodiscard]] static bool VipBorder(bool subscribed, std::optional<int> knownPeriod, bool canChange);
    /// A ship that has no fuel shows neither boost nor crash; a crash outweighs a boost.
    [[nodiscard]] static Markers SpeedMarkers(int fuelMinutes, int boost, int crash);
    /// The fuel bar's fill for the minutes left: full at ten hours.
    [[nodiscard]] static float FuelFill(int minutes);
    /// How far along the race a ship is, from 0 to 1; 0 when the race has no length.
    [[nodiscard]] static float DistanceFill(float distance, int raceLength);

    /// A counter that is full and held as many units before the prize as after plays its full animation.
    [[nodiscard]] static bool PlaysFull(int before, int now, bool vip) { return now == before && IsFull(now, vip); }
    /// The fuel counter's animation after a redraw, or none to keep the one it plays: an empty tank plays empty,
    /// and anything else settles back to idle, except that a full tank keeps its animation during a race.
    [[nodiscard]] static std::optional<Gauge> FuelAfterRedraw(Gauge current, bool inRace, bool empty);
    /// The shield counter's animation after the shields change: empty at none, idle otherwise.
    [[nodiscard]] static Gauge ShieldsAfterChange(int shields) { return shields == 0 ? Gauge::Empty : Gauge::Idle; }
};

}  // namespace sr
