#pragma once

namespace sr {
class Node;
}

namespace sr::scenes {

/// The race page inside its panels "Map" and "Race" (category "Sailrace") under `canvas`'s "Pages/Sailrace": the
/// map of the ten leagues' waters and the eight-lane track, the results part, and the controllers that keep
/// running while the page is hidden.
void BuildRacePage(Node& canvas);
/// The race's windows above the bottom bar: the end of a race, the league change and a player's card.
void BuildRaceWindows(Node& canvas);
/// Keeps what the race page shows clear of the screen's offer icons along its left edge ("TriggeredOffers/Icons"):
/// the map's waters, the track and the results make room for them while they show. After both are built.
void LeaveRoomForOfferIcons(Node& canvas);

/// The race bar of the slot page, with the finish flag, the place and the time left; a tap opens the race page.
void BuildRaceSlotBar(Node& slotPage);

}  // namespace sr::scenes
