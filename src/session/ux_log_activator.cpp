/*
 * Passes the scene's event name unchanged to the analytics log.
 */
#include "session/ux_log_activator.h"

#include "session/analyst.h"

namespace sr {

void UxLogActivator::Send(const std::string& eventName) {
    Analyst::LogEvent(eventName);
}

}  // namespace sr
