#pragma once

#include <string_view>

namespace sr::server {

/// The local server's log lines. They go to standard error with a "server:" mark so that they stand apart from the
/// game's own log when the server runs inside the game; tokens and signing keys are never passed here.
void LogInfo(std::string_view line);
void LogWarning(std::string_view line);

}  // namespace sr::server
