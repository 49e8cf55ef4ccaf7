#pragma once

#include <cstdint>
#include <optional>

namespace sr {

/// The prices of the current room's pieces as the tutorial steps read them: the next level of piece `index`
/// (its current level plus one) and the sum of what is left to buy. None when the ship or the piece is unknown
/// or the piece has no next level.
struct PiecePrices {
    [[nodiscard]] static int Count();
    [[nodiscard]] static int Level(int index);
    [[nodiscard]] static bool Damaged(int index);
    [[nodiscard]] static std::optional<std::int64_t> Next(int index);
    [[nodiscard]] static std::optional<std::int64_t> FullUpgradePrice(int index);
};

}  // namespace sr
