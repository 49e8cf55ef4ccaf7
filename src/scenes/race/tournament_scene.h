#pragma once

namespace sr {
class Node;
}

namespace sr::scenes {

/// The tournament's parts of the slot page: the widget with the time left and the place (or, before tournaments
/// open, the greyed icon), the step bar that fills after a coin gain, and the flying coin. Also hands the
/// tournament its art.
void BuildTournamentSlotParts(Node& slotPage);
/// The tournament's windows (category "Tournament"): the rules at its start, the standings, and the prize windows
/// at its end, with the controllers that keep running while they are hidden.
void BuildTournamentWindows(Node& canvas);

}  // namespace sr::scenes
