/*
 * Turns numbers, texts and dates into text by pattern, with a culture's separators and month
 * names. FormatWith scans the pattern, ParsePlaceholder reads one placeholder, and FormatValue
 * picks General, Standard or Custom for a number. Numbers first become decimal digits in DigitsOf,
 * so rounding works on the characters of the exact value. When FormatValue returns none,
 * FormatWith copies the placeholder as written. Decimal does its own integer arithmetic, and
 * FormatDate has a separate scanner that works on runs of equal letters.
 */
#include "base/format.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "base/clock.h"

namespace sr {
namespace {

// Enough fraction digits to write any double exactly (the smallest subnormal has 1074).
constexpr int kExactDigits = 1100;
// This limit and the next are checked after each digit, so neither a precision nor a width can
// overflow its int while it is parsed.
constexpr int kMaxPrecision = 99;
constexpr int kMaxWidth = 1000;
constexpr int kDefaultDecimals = 2;

/// A number as its exact decimal digits.
struct Digits {
    bool negative = false;
    std::string integer = "0";  // no leading zeros
    std::string fraction;       // no trailing zeros
    bool isInteger = true;      // came from an integer type

    // Later steps rely on this form: IsZero compares with exactly "0" and an empty fraction, and
    // General takes the fraction's length as the number of decimals to show.
    void Normalise() {
        const auto first = integer.find_first_not_of('0');
        integer = first == std::string::npos ? "0" : integer.substr(first);
        while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    }
    [[nodiscard]] bool IsZero() const { return integer == "0" && fraction.empty(); }

    // Half away from zero, as the digits stand.
    void Round(int decimals) {
        // Shorter fractions stay as they are; Join or Custom adds the zeros that a format wants.
        if (static_cast<int>(fraction.size()) <= decimals) return;
        // The first dropped digit alone decides. Decimal 9.995 to 2 places: "995" is cut to "99",
        // the carry turns both digits into zeros and ends with i at -1, then turns the integer "9"
        // into "0" and puts a 1 in front, giving 10.
        const bool up = fraction[decimals] >= '5';
        fraction.resize(decimals);
        if (up) {
            int i = decimals - 1;
            for (; i >= 0; --i) {
                if (fraction[i] == '9') {
                    fraction[i] = '0';
                } else {
                    ++fraction[i];
                    break;
                }
            }
            if (i < 0) {
                int j = static_cast<int>(integer.size()) - 1;
                for (; j >= 0; --j) {
                    if (integer[j] == '9') {
                        integer[j] = '0';
                    } else {
                        ++integer[j];
                        break;
                    }
                }
                if (j < 0) integer.insert(integer.begin(), '1');
            }
        }
        Normalise();
        // -0.004 to 2 places becomes zero, which must not print as -0.00.
        if (IsZero()) negative = false;
    }
};

std::optional<Digits> DigitsOf(const FormatArg::Value& value) {
    Digits d;
    if (const auto* i = std::get_if<std::int64_t>(&value)) {
        d.negative = *i < 0;
        // Negating as unsigned is defined for INT64_MIN too, where -*i would overflow.
        const std::uint64_t magnitude =
            d.negative ? 0 - static_cast<std::uint64_t>(*i) : static_cast<std::uint64_t>(*i);
        d.integer = std::to_string(magnitude);
    } else if (const auto* u = std::get_if<std::uint64_t>(&value)) {
        d.integer = std::to_string(*u);
    } else if (const auto* x = std::get_if<double>(&value)) {
        if (!std::isfinite(*x)) return std::nullopt;
        d.negative = std::signbit(*x) && *x != 0;
        // Writes out the stored binary value in full, so rounding sees what is really there: the
        // double 2.675 is stored as 2.67499..., so two places give 2.67, while the Decimal 2.675
        // gives 2.68.
        const std::string exact = fmt::format("{:.{}f}", std::fabs(*x), kExactDigits);
        const auto dot = exact.find('.');
        d.integer = exact.substr(0, dot);
        d.fraction = exact.substr(dot + 1);
        d.isInteger = false;
    } else if (const auto* m = std::get_if<Decimal>(&value)) {
        d.negative = m->units < 0;
        std::string all = std::to_string(d.negative ? 0 - static_cast<std::uint64_t>(m->units)
                                                    : static_cast<std::uint64_t>(m->units));
        const int scale = std::max(0, m->scale);
        // Pads so that at least one integer digit remains: -5 at scale 2 goes from "5" to "005",
        // which splits into "0" and "05".
        if (static_cast<int>(all.size()) <= scale) all.insert(0, scale + 1 - all.size(), '0');
        d.integer = all.substr(0, all.size() - scale);
        d.fraction = all.substr(all.size() - scale);
        d.isInteger = false;
    } else {
        return std::nullopt;
    }
    d.Normalise();
    if (d.IsZero()) d.negative = false;
    return d;
}

// A separator goes in wherever the number of digits left is a multiple of three: for "1234567"
// before i = 1 and i = 4. Expects digits only, since a sign would be counted as one.
std::string Group(const std::string& integer, std::string_view separator) {
    std::string out;
    const std::size_t n = integer.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out.append(separator);
        out.push_back(integer[i]);
    }
    return out;
}

// `decimals` must not be below the fraction's length, or the padding count would wrap round as
// unsigned. Callers meet this by rounding to `decimals` first or by passing the length itself.
std::string Join(const Culture& culture, const Digits& d, const std::string& integer, int decimals) {
    std::string out = d.negative ? "-" : "";
    out += integer;
    if (decimals > 0) {
        out.append(culture.decimalSeparator);
        out += d.fraction;
        out.append(decimals - d.fraction.size(), '0');
    }
    return out;
}

// None means that the rest of the format is not a plain number up to 99, and the placeholder then
// stays as written.
std::optional<int> Precision(std::string_view digits, int fallback) {
    if (digits.empty()) return fallback;
    int p = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        p = p * 10 + (c - '0');
        if (p > kMaxPrecision) return std::nullopt;
    }
    return p;
}

// A double takes fmt's shortest form and not `d`, whose exact digits would give 0.1 a long tail.
// Other numbers print all their digits, so the Decimal 1.50 gives 1.5, because Normalise has
// dropped the zero.
std::string General(const Culture& culture, const FormatArg::Value& value, const Digits& d) {
    if (const auto* x = std::get_if<double>(&value)) {
        std::string text = fmt::format("{}", *x);  // shortest text that reads back the same
        if (const auto e = text.find('e'); e != std::string::npos) {
            text[e] = 'E';
            if (text[e + 1] != '-' && text[e + 1] != '+') text.insert(e + 1, "+");
        }
        if (const auto dot = text.find('.'); dot != std::string::npos) {
            text.replace(dot, 1, culture.decimalSeparator);
        }
        return text;
    }
    return Join(culture, d, d.integer, static_cast<int>(d.fraction.size()));
}

// Custom numeric formats: '0' a digit always shown, '#' one shown when significant, '.' the decimal point and ','
// between digit places for grouping. Text before the first and after the last place stands as written.
std::optional<std::string> Custom(const Culture& culture, Digits d, std::string_view format) {
    // With "#,##0.0#" the body is the whole format, minInteger is 1, required is 1 and optional is
    // 2. With a comma and a point as separators, 1234.5 gives 1,234.5 and 1234 gives 1,234.0.
    const auto first = format.find_first_of("0#");
    if (first == std::string_view::npos) return std::nullopt;
    const auto last = format.find_last_of("0#");
    const std::string_view prefix = format.substr(0, first);
    const std::string_view suffix = format.substr(last + 1);
    const std::string_view body = format.substr(first, last - first + 1);
    const auto dot = body.find('.');
    const std::string_view intPart = body.substr(0, dot);
    const std::string_view fracPart = dot == std::string_view::npos ? std::string_view() : body.substr(dot + 1);
    int minInteger = 0;
    bool grouped = false;
    for (char c : intPart) {
        if (c == '0') ++minInteger;
        if (c == ',') grouped = true;
        if (c != '0' && c != '#' && c != ',') return std::nullopt;
    }
    // Decimals up to the last '0' always show; the '#' places after it only when not zero.
    const auto lastZero = fracPart.find_last_of('0');
    const int required = lastZero == std::string_view::npos ? 0 : static_cast<int>(lastZero) + 1;
    const int optional = static_cast<int>(fracPart.size());
    if (fracPart.find_first_not_of("0#") != std::string_view::npos) return std::nullopt;
    // Rounds to the places the format has and drops trailing zeros, so what is left of the
    // fraction is just what '#' may show; the '0' places are filled up again below.
    d.Round(optional);
    std::string integer = d.integer;
    // Without a '0' before the point, a zero integer part vanishes: "#.0" writes 0.5 as .5.
    if (integer == "0" && minInteger == 0) integer.clear();
    if (static_cast<int>(integer.size()) < minInteger) integer.insert(0, minInteger - integer.size(), '0');
    // Grouping follows the zero padding so that added zeros are grouped too: 12 in "0,000" goes
    // through "0012" to 0,012.
    if (grouped) integer = Group(integer, culture.groupSeparator);
    std::string fraction = d.fraction;
    if (static_cast<int>(fraction.size()) < required) fraction.append(required - fraction.size(), '0');
    std::string out(prefix);
    if (d.negative) out += "-";
    out += integer;
    if (!fraction.empty()) {
        out.append(culture.decimalSeparator);
        out += fraction;
    }
    out.append(suffix);
    return out;
}

// `d` comes by value because rounding changes it. `precision` is the number of decimals for n and
// f, but the smallest number of digits for d and x.
std::optional<std::string> Standard(const Culture& culture, const FormatArg::Value& value, Digits d, char kind,
                                    int precision) {
    switch (kind) {
        case 'n': d.Round(precision); return Join(culture, d, Group(d.integer, culture.groupSeparator), precision);
        case 'f': d.Round(precision); return Join(culture, d, d.integer, precision);
        case 'd': {
            if (!d.isInteger) return std::nullopt;
            std::string integer = d.integer;
            // The sign does not count towards the digits: -7 with precision 3 gives -007.
            if (static_cast<int>(integer.size()) < precision) integer.insert(0, precision - integer.size(), '0');
            return (d.negative ? "-" : "") + integer;
        }
        case 'x': {
            std::uint64_t bits;
            if (const auto* i = std::get_if<std::int64_t>(&value)) {
                // Shows the two's complement at 64 bits, since FormatArg widens signed integers:
                // -1 gives sixteen f's even when it came from an int.
                bits = static_cast<std::uint64_t>(*i);
            } else if (const auto* u = std::get_if<std::uint64_t>(&value)) {
                bits = *u;
            } else {
                return std::nullopt;
            }
            std::string hex = fmt::format("{:x}", bits);
            if (static_cast<int>(hex.size()) < precision) hex.insert(0, precision - hex.size(), '0');
            return hex;
        }
        case 'g': return General(culture, value, d);
        default: return std::nullopt;
    }
}

std::optional<std::string> FormatValue(const Culture& culture, const FormatArg::Value& value, std::string_view format) {
    // None, text and bool return before the format is looked at, so "{0:n2}" with a text just
    // writes the text.
    if (std::holds_alternative<std::monostate>(value)) return std::string();
    if (const auto* text = std::get_if<std::string_view>(&value)) return std::string(*text);
    if (const auto* flag = std::get_if<bool>(&value)) return std::string(*flag ? "True" : "False");
    const auto digits = DigitsOf(value);
    if (!digits) {
        // The other kinds without digits have returned above, so DigitsOf can fail here only for a
        // non-finite double, and this get cannot throw.
        const double x = std::get<double>(value);
        return std::string(std::isnan(x) ? "NaN" : x > 0 ? "Infinity" : "-Infinity");
    }
    if (format.empty()) return General(culture, value, *digits);
    const char head = format[0];
    const char kind = static_cast<char>(head | 0x20);  // ASCII lower case
    // One of these letters in front claims the format: if the rest is not a valid precision the
    // result is none, and Custom is not tried.
    if (kind == 'n' || kind == 'f' || kind == 'd' || kind == 'x' || kind == 'g') {
        const auto precision = Precision(format.substr(1), kind == 'n' || kind == 'f' ? kDefaultDecimals : 0);
        if (!precision) return std::nullopt;
        auto out = Standard(culture, value, *digits, kind, *precision);
        if (out && head == 'X') out = ToUpper(*out);
        return out;
    }
    return Custom(culture, *digits, format);
}

struct Placeholder {
    std::size_t index = 0;
    int width = 0;
    std::string_view format;
    std::size_t end = 0;  // one past the closing brace
};

// `open` is the index of the opening brace. "{1,-8:n0}" yields index 1, width -8 and format "n0".
// The format is a view into `pattern` and must not outlive it.
std::optional<Placeholder> ParsePlaceholder(std::string_view pattern, std::size_t open) {
    Placeholder p;
    std::size_t i = open + 1;
    const std::size_t digitsStart = i;
    while (i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9') {
        p.index = p.index * 10 + static_cast<std::size_t>(pattern[i] - '0');
        if (p.index > 1'000'000) return std::nullopt;
        ++i;
    }
    if (i == digitsStart) return std::nullopt;
    while (i < pattern.size() && pattern[i] == ' ') ++i;
    if (i < pattern.size() && pattern[i] == ',') {
        ++i;
        while (i < pattern.size() && pattern[i] == ' ') ++i;
        const bool left = i < pattern.size() && pattern[i] == '-';
        if (left) ++i;
        const std::size_t widthStart = i;
        while (i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9') {
            p.width = p.width * 10 + (pattern[i] - '0');
            if (p.width > kMaxWidth) return std::nullopt;
            ++i;
        }
        if (i == widthStart) return std::nullopt;
        if (left) p.width = -p.width;
        while (i < pattern.size() && pattern[i] == ' ') ++i;
    }
    if (i < pattern.size() && pattern[i] == ':') {
        // An opening brace ends this scan as well, so the check below rejects the first brace of
        // "{0:a{1}"; FormatWith then writes that brace as text and still fills {1}.
        const std::size_t formatStart = ++i;
        while (i < pattern.size() && pattern[i] != '}' && pattern[i] != '{') ++i;
        p.format = pattern.substr(formatStart, i - formatStart);
    }
    if (i >= pattern.size() || pattern[i] != '}') return std::nullopt;
    p.end = i + 1;
    return p;
}

// The width is measured with Utf8Length, not in bytes. A positive width puts the spaces in front,
// a negative one behind, and text that is too long is not cut.
void AppendPadded(std::string& out, const std::string& text, int width) {
    const auto length = static_cast<int>(Utf8Length(text));
    const int pad = std::abs(width) - length;
    if (pad > 0 && width > 0) out.append(pad, ' ');
    out += text;
    if (pad > 0 && width < 0) out.append(pad, ' ');
}

}  // namespace

// Gathers the digits in one integer while `scale` counts those after the point: "-0.99" ends as
// -99 with scale 2, and "1.50" keeps its scale of 2. "5." and ".5" are accepted; a lone sign, a
// lone point or an empty text is not.
std::optional<Decimal> Decimal::Parse(std::string_view text) {
    Decimal d;
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative || (!text.empty() && text[0] == '+')) ++i;
    bool digits = false;
    bool dot = false;
    std::int64_t units = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !dot) {
            dot = true;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
        // Leaves room for any next digit, so the step below cannot overflow. The few values
        // closest to the int64 limit are refused too.
        if (units > (std::numeric_limits<std::int64_t>::max() - 9) / 10) return std::nullopt;
        units = units * 10 + (c - '0');
        digits = true;
        if (dot) ++d.scale;
    }
    if (!digits) return std::nullopt;
    d.units = negative ? -units : units;
    return d;
}

Decimal Decimal::RoundedHalfEven(int digits) const {
    digits = std::max(digits, 0);
    // Nothing to drop: the value keeps its own scale and is not padded to `digits`.
    if (digits >= scale) return *this;
    std::int64_t divisor = 1;
    for (int i = digits; i < scale; ++i) divisor *= 10;
    std::int64_t quotient = units / divisor;
    const std::int64_t remainder = units % divisor;
    const std::int64_t twice = 2 * (remainder < 0 ? -remainder : remainder);
    // Doubling the remainder finds the tie without fractions. To one digit, 1.25 has quotient 12
    // and twice = divisor = 10, and stays 1.2 because 12 is even; 1.35 has 13 and goes to 1.4. The
    // direction comes from `units`, because the quotient of a small negative number is 0 and has
    // no sign.
    if (twice > divisor || (twice == divisor && quotient % 2 != 0)) quotient += units < 0 ? -1 : 1;
    return {quotient, digits};
}

double Decimal::ToDouble() const {
    return static_cast<double>(units) / std::pow(10.0, scale);
}

bool operator==(const Decimal& a, const Decimal& b) {
    Decimal x = a;
    Decimal y = b;
    // Bring both to the larger scale; a value that would overflow there differs from any that fits.
    while (x.scale < y.scale) {
        if (x.units > INT64_MAX / 10 || x.units < INT64_MIN / 10) return false;
        x.units *= 10;
        ++x.scale;
    }
    while (y.scale < x.scale) {
        if (y.units > INT64_MAX / 10 || y.units < INT64_MIN / 10) return false;
        y.units *= 10;
        ++y.scale;
    }
    return x.units == y.units;
}

std::string FormatWith(const Culture& culture, std::string_view pattern, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        if (c == '}') {
            out.push_back('}');
            // "}}" gives one brace, and a single one stands for itself.
            i += i + 1 < pattern.size() && pattern[i + 1] == '}' ? 2 : 1;
            continue;
        }
        if (c != '{') {
            out.push_back(c);
            ++i;
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out.push_back('{');
            i += 2;
            continue;
        }
        const auto p = ParsePlaceholder(pattern, i);
        if (!p) {
            // Steps over the brace only, so the text behind it is scanned again and a valid
            // placeholder further on still works.
            out.push_back('{');
            ++i;
            continue;
        }
        std::optional<std::string> text;
        // An index past the last argument leaves `text` empty, just as an unsuitable format does.
        if (p->index < args.size()) text = FormatValue(culture, args[p->index].Get(), p->format);
        if (text) {
            AppendPadded(out, *text, p->width);
        } else {
            out.append(pattern.substr(i, p->end - i));
        }
        i = p->end;
    }
    return out;
}

// Handles one run of equal characters at a time, and the run's length picks the form: "d" gives 5
// and "dd" gives 05.
std::string FormatDate(const Culture& culture, std::int64_t ticks, std::string_view pattern) {
    const CivilTime t = ToCivil(ticks);
    std::string out;
    bool dayWritten = false;
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        switch (c) {
            case 'd':
                out += run >= 2 ? fmt::format("{:02}", t.day) : std::to_string(t.day);
                dayWritten = true;
                break;
            case 'M':
                if (run >= 4) {
                    // `dayWritten` tells MonthName whether a day came earlier in the pattern: true
                    // for "d MMMM", false for "MMMM d".
                    out.append(culture.MonthName(t.month, dayWritten));
                } else if (run == 3) {
                    out += Utf8Prefix(culture.MonthName(t.month), 3);
                } else {
                    out += run == 2 ? fmt::format("{:02}", t.month) : std::to_string(t.month);
                }
                break;
            case 'y': out += run >= 3 ? fmt::format("{:04}", t.year) : fmt::format("{:02}", t.year % 100); break;
            case 'H': out += run >= 2 ? fmt::format("{:02}", t.hour) : std::to_string(t.hour); break;
            case 'h': {
                // Hours 0 and 12 both show as 12, and 13 shows as 1.
                const int h12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
                out += run >= 2 ? fmt::format("{:02}", h12) : std::to_string(h12);
                break;
            }
            case 'm': out += run >= 2 ? fmt::format("{:02}", t.minute) : std::to_string(t.minute); break;
            case 's': out += run >= 2 ? fmt::format("{:02}", t.second) : std::to_string(t.second); break;
            case 't': out += t.hour < 12 ? "AM" : "PM"; break;
            case '\'': {
                const auto close = pattern.find('\'', i + 1);
                // A quote that is never closed takes the rest of the pattern as text. This case
                // sets `i` itself and continues the loop, because `run` counts only the quotes and
                // not the text between them.
                const auto end = close == std::string_view::npos ? pattern.size() : close;
                out.append(pattern.substr(i + 1, end - i - 1));
                i = end == pattern.size() ? end : end + 1;
                continue;
            }
            default: out.append(pattern.substr(i, run)); break;
        }
        i += run;
    }
    return out;
}

}  // namespace sr
