#pragma once

namespace sr {
class Node;

/// The slot page: the machine with its three reels, the spin and bet buttons, the energy bar and the result
/// banners, built under `page`.
void BuildSlotPage(Node& page);
}  // namespace sr
