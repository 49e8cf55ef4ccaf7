#pragma once

namespace sr {
class Node;

/// The slot page: the machine with its three reels, the spin and bet buttons, the energy bar and the result
/// banners, built under `page`. The scenes "SlotMachine" (the page alone) and "SlotMachinePreview" (with a sample
/// player, to look at and spin without a server) register themselves.
void BuildSlotPage(Node& page);
}  // namespace sr
