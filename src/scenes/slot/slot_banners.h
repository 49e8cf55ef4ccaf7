#pragma once

namespace sr {
class Node;

/// The result banners of the slot page, each a UI element of the category "SlotMachine" that springs in over the
/// reels, hides itself and then ends the spin. Also the result name line and the energy "+N" flights.
void BuildSlotBanners(Node& page, Node& machine);
}  // namespace sr
