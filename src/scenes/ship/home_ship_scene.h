#pragma once

namespace sr {

class Node;

/// The home-ship page: the ship on the water with its rooms, and the upgrade cards under it.
void BuildHomeShipPage(Node& page);

}  // namespace sr
