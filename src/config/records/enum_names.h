#pragma once

#include <array>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace sr {

/// The names of an enumeration's members, given by a specialisation with a static `kNames` array of
/// (name, value) pairs in declaration order.
template <class E>
struct EnumNames;

/// Reads and writes enumeration texts as the configuration document writes them: a member's exact name, or a
/// decimal number taken as the value itself, even when no member has it. Such a value's name is its decimal text.
class EnumText {
public:
    template <class E>
    static std::optional<E> TryParse(std::string_view text, bool ignoreCase = false) {
        for (const auto& [name, value] : EnumNames<E>::kNames) {
            if (ignoreCase ? EqualsIgnoreCase(name, text) : name == text) return static_cast<E>(value);
        }
        if (auto number = Decimal(text)) return static_cast<E>(*number);
        return std::nullopt;
    }

    /// The member named by `text`, or the value 0 for any other text.
    template <class E>
    static E Parse(std::string_view text) {
        return TryParse<E>(text).value_or(static_cast<E>(0));
    }

    template <class E>
    static bool IsMember(E value) {
        for (const auto& entry : EnumNames<E>::kNames) {
            if (entry.second == static_cast<int>(value)) return true;
        }
        return false;
    }

    template <class E>
    static std::string Name(E value) {
        for (const auto& [name, v] : EnumNames<E>::kNames) {
            if (v == static_cast<int>(value)) return std::string(name);
        }
        return std::to_string(static_cast<int>(value));
    }

    static std::optional<int> Decimal(std::string_view text);
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
    static std::string Lower(std::string_view text);
};

}  // namespace sr
