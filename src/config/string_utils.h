#pragma once

#include <optional>
#include <string>

namespace sr {

class StringUtils {
public:
    /// None for none; a text shorter than two characters wholly upper case; else its first character upper case.
    static std::optional<std::string> FirstLetterToUpper(const std::optional<std::string>& text);
};

/// The debug log facade of the configuration: it writes nothing, and its lazy texts are never made.
class LogUtil {
public:
    template <class F>
    static void Debug(F&&) {}
    template <class V, class I>
    static void Debug(V&&, I&&) {}
    template <class F>
    static void Warning(F&&) {}
    template <class F>
    static void SafeDebug(F&&) {}
};

}  // namespace sr
