/*
 * Upper-cases by code point rather than by byte, so a first letter of several UTF-8 bytes stays
 * whole.
 */
#include "config/string_utils.h"

#include "base/text.h"

namespace sr {

std::optional<std::string> StringUtils::FirstLetterToUpper(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    std::u32string points = DecodeUtf8(*text);
    if (points.size() < 2) return ToUpper(*text);
    points[0] = ToUpper(points[0]);
    return EncodeUtf8(points);
}

}  // namespace sr
