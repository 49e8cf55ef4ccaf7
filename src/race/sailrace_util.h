#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "protocol/sailrace.fwd.h"

namespace sr {

class MGameItem;
class MShip;
namespace Protocol = Velmora::Protocol;

/// Look-ups of race ships, the race's numbers as texts, the race table built from a live race, and the
/// remaining-time formatting that every countdown of the game uses.
class SailraceUtil {
public:
    using Span = std::chrono::milliseconds;
    using TimeLeft = std::optional<Span>;

    [[nodiscard]] static std::int64_t Id(const Protocol::SailraceShip& ship);
    [[nodiscard]] static Protocol::SailraceShip* SailraceShip(const Protocol::Target& target);
    [[nodiscard]] static bool IsOwner(const Protocol::SailraceShip& ship);
    /// The ship record of a ship, or the default record without one.
    [[nodiscard]] static const MShip* Model(const Protocol::Ship* ship);
    [[nodiscard]] static int MaxSpeed(const Protocol::Target* target);

    /// Units of fuel: one covers the configured fuel time of sailing. 0 without a positive fuel time.
    [[nodiscard]] static int FuelCount(const Protocol::SailraceShip& ship);
    [[nodiscard]] static std::string SpeedText(const Protocol::SailraceShip* ship);
    [[nodiscard]] static std::string DistanceText(const Protocol::SailraceShip* ship);
    /// A race's coin prize scaled by the current room's prize multiplier; other items as their count text.
    [[nodiscard]] static std::string ItemCount(const MGameItem& item);
    /// The current room's multiplier of quest and race coin prizes; none before the room is known.
    [[nodiscard]] static std::optional<float> RoomPrizeMultiplier();
    /// The race length of the held league; 0 without a league record.
    [[nodiscard]] static int RaceLength();
    /// How much of the race a ship has sailed, 0 to 1; 0 without a race length.
    [[nodiscard]] static float DistanceFraction(const Protocol::SailraceShip* ship);

    /// The time left until `end` (UTC ticks); none when unset or passed.
    [[nodiscard]] static TimeLeft Current(const std::optional<std::int64_t>& end);
    /// Without a key total hours, minutes and seconds ("26:05:03"); with one the key's text with days, hours
    /// and minutes. Empty for no span.
    [[nodiscard]] static std::string Format(const TimeLeft& span, const std::string& key = {});
    [[nodiscard]] static std::string Format(Span span, const std::string& key = {});
    /// Hours (without whole days), minutes and seconds; only minutes and seconds below an hour.
    [[nodiscard]] static std::string FormatShort(const TimeLeft& span);
    [[nodiscard]] static std::string RemainingTime(const TimeLeft& span);
    [[nodiscard]] static std::string SailraceRemainingTimeFormat(const std::optional<std::int64_t>& end);
    [[nodiscard]] static std::string SailraceRemainingTimeFormat(const TimeLeft& span);
    [[nodiscard]] static std::string SailraceRemainingTimeToFinishTimer(const std::optional<std::int64_t>& end);
    /// The span form uses the remaining-time key, as the end-of-race page and the VIP line expect.
    [[nodiscard]] static std::string SailraceRemainingTimeToFinishTimer(const TimeLeft& span);
    [[nodiscard]] static std::string SailraceTime(const std::optional<std::int64_t>& end, const std::string& key);

    /// The name a race or tournament table shows for a player: "You" for the player's own unnamed profile, a
    /// rival's name in the current language where the texts have one ("Rival." and the name without spaces), else
    /// the name as the player chose it.
    [[nodiscard]] static std::string PlayerName(const Protocol::Profile& profile);

    /// The table of a live race: placed ships by place, then the others by distance; the players share the
    /// ships' profiles.
    [[nodiscard]] static std::shared_ptr<Protocol::SailraceHistory> History(const Protocol::Sailrace& race);

    /// The league table's rows, the most points first: the board's entries, and the player's own profile with the
    /// board's owner points and progress when no entry is the player's (none without `own`).
    [[nodiscard]] static std::vector<Protocol::LeaderBoardPlayer> RatingEntries(const Protocol::LeaderBoard& board,
                                                                                const Protocol::Profile* own);
};

}  // namespace sr
