#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/random.h"
#include "server/rules/player_state.h"

namespace sr::server {

/// The slot symbols and prize kinds of the drop table, with the client's numbers.
enum class SlotType {
    Coin = 0,
    Energy = 1,
    Shield = 2,
    Robbery = 3,
    Attack = 4,
    Fuel = 5,
    Event = 6,
    TourCoin = 7,
    CoinPack = 8,
    None = 100
};

/// One row of the document's "dropResults": what the reels show, what it pays, and how often the server draws it.
struct DropRow {
    SlotType slotType = SlotType::None;
    SlotType resultType = SlotType::None;
    int countSlots = 0;
    int prizeCount = 0;
    std::int64_t weight = 0;
    /// The room whose coin table the row belongs to; rows without one are drawn in every room.
    std::optional<int> room;
};

/// What of the player decides which rows can be drawn now.
struct DrawContext {
    int room = 0;
    bool racing = false;
    bool inTournament = false;

    static DrawContext Of(const PlayerState& state);
};

/// The spin outcomes of the configuration document, drawn by weight. Row positions are the indexes the client
/// looks up, so the table keeps the document's order.
class DropTable {
public:
    /// Reads "dropResults" (each row's "weight", a whole number >= 0). Throws on a row the client could not read.
    static DropTable FromProject(const nlohmann::ordered_json& project);

    [[nodiscard]] std::size_t Size() const { return _rows.size(); }
    [[nodiscard]] const DropRow& Row(std::size_t index) const { return _rows.at(index); }
    /// A row index, drawn by weight among the rows that apply: those without a room and those of the player's
    /// room (the last room's rows past the end), without fuel outside a race or tournament coins outside a
    /// tournament. None when no row applies.
    [[nodiscard]] std::optional<int> Draw(RandomSource& random, const DrawContext& context) const;
    [[nodiscard]] bool Applies(std::size_t index, const DrawContext& context) const;

private:
    std::vector<DropRow> _rows;
    int _lastRoom = 0;
};

/// The bets a player holding `energy` may place: 1, 2 and 3, then those of the first "bet" bracket that holds it.
std::vector<int> AllowedBets(const nlohmann::ordered_json& project, int energy);

/// Pays the bet and draws a row, which the player may claim next; `forced`, when it names a row, is taken in
/// place of the draw. None when the bet is not allowed or not covered.
std::optional<int> Spin(PlayerState& state, const nlohmann::ordered_json& project, const DropTable& table, int bet,
                        RandomSource& random, TimePoint now, std::optional<int> forced = std::nullopt);

/// What a claimed spin leaves for the caller to do: raids and races are other features' work.
struct Claim {
    DropRow row;
    int bet = 1;
};

/// Credits the drawn spin once: coins and energy times the bet, shields up to the cap. None without a drawn spin
/// or for a row without a match, which has nothing to claim.
std::optional<Claim> AcquireSpin(PlayerState& state, const DropTable& table, TimePoint now);

/// The client's name of a slot type ("Coin", "CoinPack", ...).
const char* SlotName(SlotType type);

/// Shields a player can hold: 3, or 4 while a subscription runs.
int ShieldCap(const PlayerState& state);

}  // namespace sr::server
