#pragma once

namespace sr {
class Node;

/// The slot page: the machine with its three reels, the spin and bet buttons, the energy bar and the result
/// banners, built under `page`.
void BuildSlotPage(Node& page);

/// Registers the scene "SlotMachine", the slot page on its own, and the reel symbols' pictures.
void RegisterSlotScene();

/// Registers "SlotMachinePreview": the slot page with a sample player, to look at and spin without a server.
void RegisterSlotPreviewScene();
}  // namespace sr
