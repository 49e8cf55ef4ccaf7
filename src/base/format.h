#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "base/text.h"

namespace sr {

/// An exact decimal number, `units` / 10^`scale`, for prices and money sums where binary fractions would round wrong.
struct Decimal {
    std::int64_t units = 0;
    int scale = 0;

    /// "12", "-0.99", "1234.5"; none for anything else or too many digits.
    [[nodiscard]] static std::optional<Decimal> Parse(std::string_view text);
    /// Rounded to `digits` decimals, ties to the even neighbour.
    [[nodiscard]] Decimal RoundedHalfEven(int digits) const;
    [[nodiscard]] double ToDouble() const;
    /// Equal in value (1.50 == 1.5).
    friend bool operator==(const Decimal& a, const Decimal& b);
};

/// One argument of a composite format. Texts are viewed, not copied: the argument lives for the call only.
class FormatArg {
public:
    using Value = std::variant<std::monostate, std::int64_t, std::uint64_t, double, Decimal, std::string_view, bool>;

    FormatArg(bool value) : _value(value) {}
    template <std::signed_integral T>
    FormatArg(T value) : _value(static_cast<std::int64_t>(value)) {}
    template <std::unsigned_integral T>
    FormatArg(T value) : _value(static_cast<std::uint64_t>(value)) {}
    FormatArg(double value) : _value(value) {}
    FormatArg(float value) : _value(static_cast<double>(value)) {}
    FormatArg(Decimal value) : _value(value) {}
    FormatArg(std::string_view value) : _value(value) {}
    FormatArg(const std::string& value) : _value(std::string_view(value)) {}
    FormatArg(const char* value) : _value(value ? std::string_view(value) : std::string_view()) {}
    /// None formats as the empty text.
    FormatArg(const OptionalText& value) : _value(value ? Value(std::string_view(*value)) : Value()) {}

    [[nodiscard]] const Value& Get() const { return _value; }

private:
    Value _value;
};

/// Composite formatting with numbered placeholders: "{0}", "{1,-8}" (width, negative is left-aligned),
/// "{0:00}" (custom digits), "{0:n0}" and "{0:N2}" (grouped), "{0:F1}", "{0:D3}", "{0:X}"; "{{" and "}}" are braces.
/// Formatting never fails: a malformed placeholder, one past the last argument, or a format that does not fit the
/// argument stays in the result as written. Surplus arguments are ignored. Numbers round half away from zero on
/// their exact decimal value, with the culture's separators.
[[nodiscard]] std::string FormatWith(const Culture& culture, std::string_view pattern, std::span<const FormatArg> args);

template <class... Args>
[[nodiscard]] std::string Format(std::string_view pattern, const Args&... args) {
    const FormatArg list[] = {FormatArg(args)..., FormatArg(false)};  // one spare keeps the array non-empty
    return FormatWith(Culture::Current(), pattern, std::span<const FormatArg>(list, sizeof...(Args)));
}

template <class... Args>
[[nodiscard]] std::string FormatIn(const Culture& culture, std::string_view pattern, const Args&... args) {
    const FormatArg list[] = {FormatArg(args)..., FormatArg(false)};
    return FormatWith(culture, pattern, std::span<const FormatArg>(list, sizeof...(Args)));
}

/// A date and time (ticks since year 1) by pattern: d, dd, M, MM, MMM, MMMM (the genitive form after a day), yy, yyyy,
/// H, HH, h, hh, m, mm, s, ss, tt; text in single quotes and any other character as it stands.
[[nodiscard]] std::string FormatDate(const Culture& culture, std::int64_t ticks, std::string_view pattern);

}  // namespace sr
