/*
 * Writes each message to stderr as one line, tagged with its level.
 */
#include "config/config_log.h"

#include <cstdio>

#include <fmt/format.h>

namespace sr::config_log {

void Warning(std::string_view text) {
    fmt::print(stderr, "[warning] {}\n", text);
}
void Error(std::string_view text) {
    fmt::print(stderr, "[error] {}\n", text);
}

}  // namespace sr::config_log
