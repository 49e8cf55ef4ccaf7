#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "net/core_messages.h"

namespace Corvex {

/// Reads the named parameters of a result. Unlike the dictionary handed to result handlers, these take the
/// first parameter of a name.
class ResultUtil {
public:
    /// True when the result answers `request` and some parameter "id" has the text form of `id`.
    template <class Id>
    static bool Check(const Wire::Result& result, int request, const Id& id) {
        if (result.request != request) return false;
        const std::string text = TextOf(id);
        for (const auto& param : result.params) {
            if (param.name == "id" && param.value == text) return true;
        }
        return false;
    }
    static std::optional<std::string> Id(const Wire::Result& result) { return Param(result, "id"); }
    static std::optional<std::string> Param(const Wire::Result& result, std::string_view key);
    static bool ContainsKey(const Wire::Result& result, std::string_view key);

private:
    static std::string TextOf(const std::string& text) { return text; }
    static std::string TextOf(const char* text) { return text; }
    template <class Number>
    static std::string TextOf(const Number& number) {
        return std::to_string(number);
    }
};

}  // namespace Corvex
