/*
 * Filters log lines by level, stamps them with the game's time of day, and sends them to standard
 * error, an optional file and the subscribers of an event. All of it works on one shared state
 * that is built on first use. Level and quiet are atomics, while the mutex guards the file
 * logger's pointer.
 */
#include "base/log.h"

#include <atomic>
#include <mutex>

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include "base/clock.h"

namespace sr {
namespace {

struct LogState {
    std::mutex mutex;
    std::shared_ptr<spdlog::logger> console;
    std::shared_ptr<spdlog::logger> file;
    std::atomic<int> level = static_cast<int>(LogLevel::Info);
    std::atomic<bool> quiet = false;
    Event<LogLine> captured;

    LogState() {
        console = std::make_shared<spdlog::logger>("sailrace", std::make_shared<spdlog::sinks::stderr_sink_mt>());
        console->set_pattern("%^%l%$ %v");
        // Lets everything through, so the level test in Write is the only filter.
        console->set_level(spdlog::level::trace);
    }
};

LogState& State() {
    // A function-local static is initialised once, even when several threads log first at the same
    // moment.
    static LogState state;
    return state;
}

spdlog::level::level_enum SpdLevel(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warn: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}

thread_local bool tInsideCapture = false;

}  // namespace

void Log::Write(LogLevel level, std::string text) {
    auto& s = State();
    if (static_cast<int>(level) < s.level.load()) return;
    std::shared_ptr<spdlog::logger> file;
    {
        std::lock_guard lock(s.mutex);
        // The copy keeps the logger alive while this line is written, even if SetFile replaces it
        // meanwhile, and the lock is not held during output.
        file = s.file;
    }
    // Stamped from the game's clock, so a run on the driver's virtual clock logs its own times.
    const CivilTime t = ToCivil(Clock::LocalNow());
    const auto stamp = fmt::format("{:02}:{:02}:{:02}", t.hour, t.minute, t.second);
    if (!s.quiet.load()) s.console->log(SpdLevel(level), "{} {}", stamp, text);
    if (file) file->log(SpdLevel(level), "{} {}", stamp, text);
    if (tInsideCapture) return;
    tInsideCapture = true;
    // Resets the flag on every way out, also when a handler throws; otherwise this thread would
    // never raise a line again.
    struct Leave {
        ~Leave() { tInsideCapture = false; }
    } leave;
    s.captured.Raise(LogLine{level, std::move(text)});
}

const Event<LogLine>& Log::Captured() {
    return State().captured;
}

void Log::SetLevel(LogLevel level) {
    State().level = static_cast<int>(level);
}

void Log::SetFile(const std::string& path) {
    auto& s = State();
    std::shared_ptr<spdlog::logger> file;
    if (!path.empty()) {
        // Opened before the lock is taken: if that throws, the previous file stays in use.
        file = std::make_shared<spdlog::logger>("sailrace-file",
                                                std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, false));
        file->set_pattern("%l %v");
        file->set_level(spdlog::level::trace);
        // Info lines may wait in the buffer until a warning or error flushes them.
        file->flush_on(spdlog::level::warn);
    }
    std::lock_guard lock(s.mutex);
    s.file = std::move(file);
}

void Log::SetQuiet(bool quiet) {
    State().quiet = quiet;
}

}  // namespace sr
