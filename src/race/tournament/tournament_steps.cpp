/*
 * Cuts one stage out of the ladder: forward from the first unpaid step to the next final one, then
 * back to the previous final one. The reached step and the counts are derived from that list. Each
 * step's Index must equal its position in the ladder.
 */
#include "race/tournament/tournament_steps.h"

#include <algorithm>

#include "config/records/m_tournament.h"
#include "protocol/sailrace.pb.h"

namespace sr {

TournamentSteps::TournamentSteps(const MTournamentSteps& ladder, const Protocol::TournamentControl& control) {
    const auto& steps = ladder.Steps;
    const int count = static_cast<int>(steps.size());
    CollectedMax = count;
    Complete = std::max(0, control.Step());
    if (count == 0) {
        IsFinal = true;
        return;
    }
    for (int i = Complete; i < count; ++i) {
        Items.push_back(steps[static_cast<std::size_t>(i)].get());
        if (steps[static_cast<std::size_t>(i)]->Final) break;
    }
    // With every step paid, the last stage stays on view.
    if (Items.empty()) {
        Items.push_back(steps.back().get());
        IsFinal = true;
    }
    // With finals at 2 and 5 and four steps paid, Items grows from 4, 5 to 3, 4, 5, and Start is
    // the value of step 2.
    for (int i = Items.front()->Index - 1; i >= 0; --i) {
        const MTournamentStep* before = steps[static_cast<std::size_t>(i)].get();
        if (before->Final) {
            Start = static_cast<float>(before->Value);
            break;
        }
        Items.insert(Items.begin(), before);
    }
    const auto finals = [&](int below) {
        return static_cast<int>(std::count_if(
            steps.begin(), steps.end(), [below](const auto& step) { return step->Final && step->Index < below; }));
    };
    if (IsFinal) {
        Steps = finals(count);
    } else {
        for (std::size_t i = 0; i < Items.size(); ++i) {
            // Paid steps are in Items too, so the index test skips them.
            if (Items[i]->Index >= Complete && Items[i]->Value <= control.Coins()) {
                CompleteStep = Items[i];
                CompleteIndex = static_cast<int>(i);
                break;
            }
        }
        IsComplete = CompleteStep != nullptr;
        Steps = finals(Complete);
    }
    CompleteCount = static_cast<int>(std::count_if(
        Items.begin(), Items.end(), [this](const MTournamentStep* step) { return step->Index < Complete; }));
}

}  // namespace sr
