#pragma once

#include <string>
#include <string_view>

#include <fmt/format.h>

#include "base/event.h"

namespace sr {

enum class LogLevel { Info, Warn, Error };

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
};

/// The game's log: one line per call, fmt-formatted, to the standard error stream and, when set, a file.
/// `Captured` hears every line on the thread that logged it, so tests and the driver can see and judge them.
///
/// Never log secrets: tokens, passwords, receipts, signatures and keys stay out of every line, also at Info.
/// Log an identifier or a length instead.
class Log {
public:
    template <class... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Warn(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Warn, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
    }

    static void Write(LogLevel level, std::string text);

    /// Every line as it is written. Subscribing and unsubscribing are thread-safe; a line logged by a handler of
    /// this event is written but not raised again.
    static const Event<LogLine>& Captured();

    /// Lines below `level` are neither written nor raised.
    static void SetLevel(LogLevel level);
    /// Also writes to `path` (appending); an empty path stops that.
    static void SetFile(const std::string& path);
    /// Writes nothing to the standard error stream (lines are still raised and filed).
    static void SetQuiet(bool quiet);
};

}  // namespace sr
