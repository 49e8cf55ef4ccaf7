#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sr {

/// Text is UTF-8 everywhere. "None" (no text at all) is `std::nullopt` and stays distinct from the empty text.
using OptionalText = std::optional<std::string>;

/// Stands in for every byte sequence that is not UTF-8.
constexpr char32_t kReplacementCharacter = 0xFFFD;

/// Code points of `text`; each malformed sequence becomes one replacement character.
[[nodiscard]] std::u32string DecodeUtf8(std::string_view text);
[[nodiscard]] std::string EncodeUtf8(std::u32string_view codePoints);
void AppendUtf8(std::string& out, char32_t codePoint);
/// Length in code points.
[[nodiscard]] std::size_t Utf8Length(std::string_view text);
/// The first `count` code points.
[[nodiscard]] std::string Utf8Prefix(std::string_view text, std::size_t count);
[[nodiscard]] bool IsValidUtf8(std::string_view text);

/// Unicode white space (spaces, tabs, line ends, no-break and wide spaces).
[[nodiscard]] bool IsWhiteSpace(char32_t c);
/// Without leading and trailing Unicode white space.
[[nodiscard]] std::string Trim(std::string_view text);

/// Simple case mapping of Latin, Latin-1, Latin Extended-A, Greek and Cyrillic letters.
[[nodiscard]] char32_t ToUpper(char32_t c);
[[nodiscard]] char32_t ToLower(char32_t c);
[[nodiscard]] std::string ToUpper(std::string_view text);
[[nodiscard]] std::string ToLower(std::string_view text);
/// A text of fewer than two code points wholly upper-cased; otherwise the first upper-cased, the rest as it is.
[[nodiscard]] std::string FirstLetterToUpper(std::string_view text);
/// None stays none.
[[nodiscard]] OptionalText FirstLetterToUpperOrNone(const OptionalText& text);

[[nodiscard]] bool StartsWith(std::string_view text, std::string_view prefix);
/// Every occurrence of `from` replaced by `to` (an empty `from` changes nothing).
[[nodiscard]] std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

/// The languages the game ships texts for.
enum class Language { En, Ru };

/// The game's language for a system locale or language name ("ru_RU.UTF-8", "uk", "be-BY"): Russian, Ukrainian and
/// Belarusian read Russian, everything else English.
[[nodiscard]] Language LanguageForLocale(std::string_view locale);
/// The system's language from LC_ALL, LC_MESSAGES and LANG, in that order.
[[nodiscard]] Language SystemLanguage();
/// "en" or "ru".
[[nodiscard]] std::string_view LanguageCode(Language language);

/// Number and date conventions of one language.
struct Culture {
    Language language = Language::En;
    std::string_view decimalSeparator = ".";
    /// Russian groups with a no-break space.
    std::string_view groupSeparator = ",";

    [[nodiscard]] static const Culture& For(Language language);
    /// The culture formats use when none is given; English until set.
    [[nodiscard]] static const Culture& Current();
    static void SetCurrent(Language language);

    /// Full month name, `month` 1..12. `genitive` gives the form after a day number ("18 декабря"); English has one.
    [[nodiscard]] std::string_view MonthName(int month, bool genitive = false) const;
};

}  // namespace sr
