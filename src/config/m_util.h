#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "config/records/game_enums.h"

namespace sr {

class MShopOffer;

/// Shortcuts that turn keys and records into display texts.
class MUtil {
public:
    /// The localized text of `key`; with arguments it is a format whose {0}, {1}, ... take their text forms.
    /// Formatting never fails: a malformed or out-of-range placeholder stays as written.
    template <class... Args>
    static std::string Tr(const std::string& key, const Args&... args) {
        if constexpr (sizeof...(Args) == 0) {
            return Localized(key);
        } else {
            return Format(Localized(key), {Text(args)...});
        }
    }

    /// "Chest.item." + the type's name in lower case, localized.
    static std::string Name(ItemType type);
    /// What a shop offer gives, as a text.
    static std::string Value(const MShopOffer& offer);

    /// Composite formatting: "{n}" takes argument n, "{{" and "}}" stand for braces; anything else stays as written.
    static std::string Format(std::string_view format, const std::vector<std::string>& arguments);

    static std::string Text(const std::string& value) { return value; }
    static std::string Text(std::string_view value) { return std::string(value); }
    static std::string Text(const char* value) { return value ? value : ""; }
    template <class T>
    requires std::is_arithmetic_v<T>
    static std::string Text(T value) {
        if constexpr (std::is_same_v<T, bool>) {
            return value ? "True" : "False";
        } else if constexpr (std::is_floating_point_v<T>) {
            return FloatText(double(value));
        } else {
            return std::to_string(value);
        }
    }

private:
    static std::string Localized(const std::string& key);
    static std::string FloatText(double value);
};

}  // namespace sr
