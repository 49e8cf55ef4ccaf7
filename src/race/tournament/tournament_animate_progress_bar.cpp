#include "race/tournament/tournament_animate_progress_bar.h"

namespace sr {

// TODO: the bar that raises and lowers these flags is built with the tournament screens.
Reactive<bool> TournamentAnimateProgressBar::Blocked{false};
Reactive<bool> TournamentAnimateProgressBar::IsBarVisible{false};

}  // namespace sr
