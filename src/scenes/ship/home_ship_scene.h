#pragma once

namespace sr {

class Node;

/// The home-ship page: the ship on the water with its rooms, and the upgrade cards under it.
void BuildHomeShipPage(Node& page);

/// The home ship's windows that show over any page: the room-completed window, the prize banner, the crew's
/// dialogues and the flying stars. Built over the header, whose star counter the stars fly to.
void BuildShipOverlays(Node& canvas);

}  // namespace sr
