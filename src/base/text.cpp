/*
 * Handles UTF-8 text, letter case and the choice between English and Russian conventions. The
 * functions that look at characters walk the bytes through one decoder, which always moves forward
 * and turns malformed input into U+FFFD, so their loops end on any input. Case mapping decodes,
 * maps each code point by range arithmetic and encodes again, independent of the C locale. The
 * current language is one atomic value shared by the process, and the cultures it selects are
 * constants.
 */
#include "base/text.h"

#include <array>
#include <atomic>
#include <cctype>
#include <cstdlib>

namespace sr {
namespace {

constexpr std::array<std::string_view, 12> kMonthsEn = {"January",   "February", "March",    "April",
                                                        "May",       "June",     "July",     "August",
                                                        "September", "October",  "November", "December"};
constexpr std::array<std::string_view, 12> kMonthsRu = {
    "январь", "февраль", "март", "апрель", "май", "июнь", "июль", "август", "сентябрь", "октябрь", "ноябрь", "декабрь"};
// The form used after a day number, as in "5 января"; kMonthsRu holds the standalone form.
constexpr std::array<std::string_view, 12> kMonthsRuGenitive = {"января",   "февраля", "марта",  "апреля",
                                                                "мая",      "июня",    "июля",   "августа",
                                                                "сентября", "октября", "ноября", "декабря"};

const Culture kEnglish{Language::En, ".", ","};
const Culture kRussian{Language::Ru, ",", "\u00a0"};

// Atomic, so one thread may switch the language while others read it.
std::atomic<Language> gCurrent = Language::En;

// Decodes one code point at `i`, moving `i` past it; malformed input takes one byte and yields U+FFFD.
char32_t DecodeOne(std::string_view text, std::size_t& i) {
    // Needs i < text.size(); the callers' loops check this. As an example, D0 B9 gives 0x10 and
    // then (0x10 << 6) | 0x39 = U+0439.
    const auto b0 = static_cast<unsigned char>(text[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int length;
    char32_t c;
    char32_t min;
    if ((b0 & 0xE0) == 0xC0) {
        // min is the smallest value that needs this length. It exposes overlong forms: C0 AF
        // decodes to 0x2F, below 0x80, and is refused.
        length = 2, c = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3, c = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4, c = b0 & 0x07, min = 0x10000;
    } else {
        // A stray continuation byte, or a lead byte of F8 and above.
        ++i;
        return kReplacementCharacter;
    }
    // The sequence is cut off by the end of the text; without this check the loop below would read
    // past it.
    if (i + length > text.size()) {
        ++i;
        return kReplacementCharacter;
    }
    for (int k = 1; k < length; ++k) {
        const auto b = static_cast<unsigned char>(text[i + k]);
        if ((b & 0xC0) != 0x80) {
            // Skips only the lead byte, so the byte that broke the sequence is decoded in its own
            // right: E2 41 42 yields U+FFFD, 'A', 'B'.
            ++i;
            return kReplacementCharacter;
        }
        c = (c << 6) | (b & 0x3F);
    }
    // Surrogates and values past U+10FFFF fit the bit pattern but are not characters: F4 90 80 80
    // would give 0x110000.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return kReplacementCharacter;
    }
    i += length;
    return c;
}

// The extended Cyrillic letters come in upper, lower pairs, apart from a few signs.
bool InCyrillicPairs(char32_t c) {
    // 0x4C0 and 0x4CF form a pair too far apart for the step of one, so ToUpper and ToLower treat
    // them separately.
    return c >= 0x460 && c <= 0x4FF && !(c >= 0x482 && c <= 0x489) && c != 0x4C0 && c != 0x4CF;
}

// Malformed bytes come out as an encoded U+FFFD, three bytes for one, so the result can be longer
// than the input.
std::string MapCase(std::string_view text, char32_t (*map)(char32_t)) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) AppendUtf8(out, map(DecodeOne(text, i)));
    return out;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) out.push_back(DecodeOne(text, i));
    return out;
}

void AppendUtf8(std::string& out, char32_t c) {
    // Replacing what UTF-8 cannot carry keeps the appended bytes valid whatever the caller passes.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacementCharacter;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string EncodeUtf8(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t c : codePoints) AppendUtf8(out, c);
    return out;
}

std::size_t Utf8Length(std::string_view text) {
    std::size_t n = 0;
    // Counts code points, not visible characters: a combining mark adds one, and so does each
    // malformed byte that is skipped.
    for (std::size_t i = 0; i < text.size(); ++n) DecodeOne(text, i);
    return n;
}

std::string Utf8Prefix(std::string_view text, std::size_t count) {
    std::size_t i = 0;
    for (std::size_t n = 0; n < count && i < text.size(); ++n) DecodeOne(text, i);
    // Cuts between code points, never inside one, and copies the original bytes: two of "йод" is
    // four bytes. Malformed bytes count as one each and are kept unchanged.
    return std::string(text.substr(0, i));
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t at = i;
        // U+FFFD may also be properly encoded in the text, so only one that did not come from the
        // bytes EF BF BD marks an error.
        if (DecodeOne(text, i) == kReplacementCharacter && text.substr(at, 3) != "\xEF\xBF\xBD") return false;
    }
    return true;
}

bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::string Trim(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = 0;
    bool seen = false;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t at = i;
        if (!IsWhiteSpace(DecodeOne(text, i))) {
            if (!seen) begin = at;
            seen = true;
            // end follows the last character that is not white space, so inner spaces survive: " a
            // b " gives begin 1, end 4 and "a b". One forward pass avoids decoding UTF-8
            // backwards.
            end = i;
        }
    }
    return seen ? std::string(text.substr(begin, end - begin)) : std::string();
}

char32_t ToUpper(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    if (c < 0x80) return c;
    // 0xF7 is the division sign, not a letter. ß at 0xDF lies outside the range and stays, since
    // its capital form is not a single letter here.
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 32;
    if (c == 0xFF) return 0x178;
    // The excluded code points have no partner next to them, so the parity rule would turn them
    // into unrelated letters.
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
        // Latin Extended-A pairs alternate upper, lower; the run 0x139..0x148 and 0x179..0x17E start on odd.
        const bool oddRun = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        // Even is lower in the odd runs, odd is lower elsewhere: 0x13A goes to 0x139, 0x101 to
        // 0x100.
        const bool lower = oddRun ? (c % 2 == 0) : (c % 2 == 1);
        return lower ? c - 1 : c;
    }
    // Final sigma, 0x3C2, is left alone because 32 below it lies the unassigned 0x3A2.
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 32;  // Greek
    if (c >= 0x430 && c <= 0x44F) return c - 32;                // Cyrillic а..я
    if (c >= 0x450 && c <= 0x45F) return c - 80;                // ѐ..џ, including ё, і, ї, ў
    if (InCyrillicPairs(c)) {
        // The lone 0x4C0 shifts the parity of the pairs after it, so here 0x4C2 goes to 0x4C1,
        // while 0x461 goes to 0x460.
        const bool oddUpper = c >= 0x4C1 && c <= 0x4CE;
        const bool lower = oddUpper ? c % 2 == 0 : c % 2 == 1;
        return lower ? c - 1 : c;
    }
    if (c == 0x4CF) return 0x4C0;
    return c;
}

char32_t ToLower(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c < 0x80) return c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    // Must come before the range below, where the even 0x178 would pass for a capital and become
    // 0x179.
    if (c == 0x178) return 0xFF;
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
        const bool oddRun = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        const bool upper = oddRun ? (c % 2 == 1) : (c % 2 == 0);
        return upper ? c + 1 : c;
    }
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 32;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    // The inverse of the step of 80 in ToUpper: Ё at 0x401 goes to ё at 0x451.
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    if (InCyrillicPairs(c)) {
        const bool oddUpper = c >= 0x4C1 && c <= 0x4CE;
        const bool upper = oddUpper ? c % 2 == 1 : c % 2 == 0;
        return upper ? c + 1 : c;
    }
    if (c == 0x4C0) return 0x4CF;
    return c;
}

std::string ToUpper(std::string_view text) {
    // The cast picks the overload for one code point, not this one for text.
    return MapCase(text, static_cast<char32_t (*)(char32_t)>(&ToUpper));
}

std::string ToLower(std::string_view text) {
    return MapCase(text, static_cast<char32_t (*)(char32_t)>(&ToLower));
}

std::string FirstLetterToUpper(std::string_view text) {
    if (text.empty()) return {};
    std::size_t i = 0;
    const char32_t first = DecodeOne(text, i);
    if (i >= text.size()) return ToUpper(text);
    std::string out;
    AppendUtf8(out, ToUpper(first));
    // The rest is copied byte for byte, so only the first character changes, and malformed bytes
    // after it stay as they were.
    out.append(text.substr(i));
    return out;
}

OptionalText FirstLetterToUpperOrNone(const OptionalText& text) {
    // Keeps "no text" distinct from empty text, which comes back empty.
    if (!text) return std::nullopt;
    return FirstLetterToUpper(std::string_view(*text));
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.starts_with(prefix);
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    // An empty pattern would match at every position without moving on, and the loop would never
    // end.
    if (from.empty()) return std::string(text);
    std::string out;
    std::size_t at = 0;
    // The search resumes after the match in the source, so inserted text is not searched again:
    // "aaa" with "aa" to "a" gives "aa".
    for (std::size_t hit; (hit = text.find(from, at)) != std::string_view::npos; at = hit + from.size()) {
        out.append(text.substr(at, hit - at));
        out.append(to);
    }
    out.append(text.substr(at));
    return out;
}

Language LanguageForLocale(std::string_view locale) {
    const std::string code = ToLower(locale.substr(0, 2));
    // A third letter means the first two are not a two-letter code: "rus" gives English, "ru_RU"
    // gives Russian. The cast matters because isalpha is undefined for negative char values.
    if (locale.size() > 2 && std::isalpha(static_cast<unsigned char>(locale[2]))) return Language::En;
    return code == "ru" || code == "uk" || code == "be" ? Language::Ru : Language::En;
}

Language SystemLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // An empty variable counts as unset. The first non-empty one decides, even if its locale
        // is unknown and falls back to English.
        if (value && *value) return LanguageForLocale(value);
    }
    return Language::En;
}

std::string_view LanguageCode(Language language) {
    return language == Language::Ru ? "ru" : "en";
}

const Culture& Culture::For(Language language) {
    return language == Language::Ru ? kRussian : kEnglish;
}

const Culture& Culture::Current() {
    // The reference is to a constant, so a caller that holds it keeps the old culture after
    // SetCurrent.
    return For(gCurrent.load());
}

void Culture::SetCurrent(Language language) {
    gCurrent = language;
}

std::string_view Culture::MonthName(int month, bool genitive) const {
    // Months count from 1; any other number gives an empty view instead of reading outside the
    // tables.
    if (month < 1 || month > 12) return {};
    // English has one form, so genitive has no effect.
    if (language == Language::En) return kMonthsEn[month - 1];
    return genitive ? kMonthsRuGenitive[month - 1] : kMonthsRu[month - 1];
}

}  // namespace sr
