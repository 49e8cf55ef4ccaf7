/*
 * Remembers where a press began and compares that point with the release.
 */
#include "ship/ui_open_upgrades_by_tap.h"

#include <glm/geometric.hpp>

namespace sr {

void UIOpenUpgradesByTap::Down(Vec2 position) {
    _isDown = true;
    _downPos = position;
}

bool UIOpenUpgradesByTap::Up(Vec2 position) {
    const bool tap = _isDown && glm::distance(_downPos, position) <= kDelta;
    // Each release uses up its press.
    _isDown = false;
    return tap;
}

void UIOpenUpgradesByTap::Exit() {
    _isDown = false;
}

}  // namespace sr
