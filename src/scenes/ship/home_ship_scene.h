#pragma once

namespace sr {

class Node;

/// The home-ship page: the ship on the water with its rooms, and the upgrade cards under it. The page keeps
/// `barHeight` free under it for the bottom bar and fits itself to the window between that and the header.
void BuildHomeShipPage(Node& page, float barHeight = 0);

/// The home ship's windows that show over any page: the room-completed window, the prize banner, the crew's
/// dialogues and the flying stars. Built over the header, whose star counter the stars fly to.
void BuildShipOverlays(Node& canvas);

}  // namespace sr
