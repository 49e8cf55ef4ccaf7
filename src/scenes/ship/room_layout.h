#pragma once

#include <map>
#include <string>

#include "engine/geometry.h"

namespace sr {

/// Where a piece stands in its room: its pivot from the walls picture's top left (y down), and its drawing order.
struct PieceSpot {
    Vec2 pivot;
    int order = 0;
};

/// The shipped room layout sheet, read once: room id -> piece id -> spot. Empty, with a warning, when the sheet is
/// missing or cannot be read; the home ship and a raided cabin both place their pieces by it.
[[nodiscard]] const std::map<std::string, std::map<std::string, PieceSpot>>& RoomLayout();

}  // namespace sr
