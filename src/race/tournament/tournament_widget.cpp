#include "race/tournament/tournament_widget.h"

namespace sr {

// TODO: the widget that raises and lowers the flag is built with the tournament screens.
Reactive<bool> TournamentWidget::Blocked{false};

}  // namespace sr
