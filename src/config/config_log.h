#pragma once

#include <string_view>

namespace sr::config_log {

// The configuration's warnings and errors. They go to the game's log.
void Warning(std::string_view text);
void Error(std::string_view text);

}  // namespace sr::config_log
