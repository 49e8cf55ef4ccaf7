/*
 * Writes each log line to standard error under one mutex and flushes it at once, so lines from
 * different threads do not mix.
 */
#include "server/server_log.h"

#include <cstdio>
#include <mutex>

#include <fmt/format.h>

namespace sr::server {
namespace {

std::mutex gLogMutex;

void Write(std::string_view level, std::string_view line) {
    std::lock_guard lock(gLogMutex);
    fmt::print(stderr, "server: {}{}\n", level, line);
    std::fflush(stderr);
}

}  // namespace

void LogInfo(std::string_view line) {
    Write("", line);
}
void LogWarning(std::string_view line) {
    Write("warning: ", line);
}

}  // namespace sr::server
