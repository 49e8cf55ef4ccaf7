#pragma once

namespace sr {

class Node;

/// The home-ship page: the ship on the water with its rooms, and the upgrade cards under it.
void BuildHomeShipPage(Node& page);

/// Registers "HomeShip": the page over the ship the server last pushed.
void RegisterHomeShipScenes();
/// Registers "ShipSample", for looking at the page without a server: the shipped configuration and a sample ship
/// in its third room. Development builds only.
void RegisterShipSampleScene();

}  // namespace sr
