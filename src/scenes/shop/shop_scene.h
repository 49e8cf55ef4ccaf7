#pragma once

namespace sr {
class Node;
}

namespace sr::scenes {

/// The shop page ("Shop","Main") in `page`: its tabs of coin packs, energy packs, chests and ships, with the
/// free-video buttons, each tab a UI element of category "Shop" that opens the page on itself.
void BuildShopPage(Node& page);
/// What the shop opens over everything: the success and failure windows, the chest popup for a shortfall of
/// coins, the chest and ship information, and the HUD's video buttons with their windows.
void BuildShopWindows(Node& canvas);

}  // namespace sr::scenes
