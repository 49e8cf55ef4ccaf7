/*
 * Subscribes once to the time left to the race's end and rewrites the label on each value.
 */
#include "race/time_remaining_controller.h"

#include "config/m_util.h"
#include "engine/scene/node.h"
#include "engine/widgets/label.h"
#include "race/sailrace_manager.h"
#include "race/sailrace_util.h"

namespace sr {

void TimeRemainingController::AfterStart() {
    SailraceManager::RxTimeToEnd.Subscribe(*this, [this](const SailraceManager::TimeLeft& left) {
        if (!_timer) return;
        if (left) {
            _timer->SetText(MUtil::Tr("Sailrace.TimeRemaining", SailraceUtil::SailraceRemainingTimeFormat(left)));
            // The node is switched only when the state changes. A first value of none therefore
            // leaves it as the scene set it.
            if (!_showed) _timer->GetNode().SetActive(true);
            _showed = true;
        } else if (_showed) {
            _timer->GetNode().SetActive(false);
            _showed = false;
        }
    });
}

}  // namespace sr
