/*
 * Hooks an analytics event onto the clicks of its node's button at start; without a button it
 * warns and counts nothing.
 */
#include "session/analitics_event_sender.h"

#include "base/log.h"
#include "engine/widgets/button.h"
#include "session/analyst.h"

namespace sr {

void AnaliticsEventSender::OnStart() {
    auto* button = GetNode().Get<Button>();
    if (!button) {
        Log::Warn("analytics: \"{}\" has no button to count on {}", eventName, GetNode().Name());
        return;
    }
    button->AddListener(*this, [this] { Analyst::LogEvent(eventName); });
}

}  // namespace sr
