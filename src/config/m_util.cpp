#include "config/m_util.h"

#include <cctype>

#include <fmt/format.h>

#include "config/localization.h"
#include "config/records/m_offer.h"
#include "config/util_formating.h"

namespace sr {

std::string MUtil::Localized(const std::string& key) {
    return Localization::GetLocalizedString(key);
}

std::string MUtil::FloatText(double value) {
    return fmt::format("{}", value);
}

std::string MUtil::Name(ItemType type) {
    return Tr("Chest.item." + EnumText::Lower(EnumText::Name(type)));
}

std::string MUtil::Value(const MShopOffer& offer) {
    switch (offer.Type) {
        case OfferType::Money:
        case OfferType::Energy: return UtilFormating::GetMoneyString(offer.Count);
        case OfferType::Ship: return Tr(offer.TypeId);
        default: return std::to_string(offer.Count);
    }
}

std::string MUtil::Format(std::string_view format, const std::vector<std::string>& arguments) {
    std::string out;
    out.reserve(format.size());
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
            out += '}';
            i += 2;
            continue;
        }
        if (c == '{') {
            // {index} or {index,alignment} or {index:format}; the alignment and format are not applied.
            std::size_t j = i + 1;
            std::size_t index = 0;
            bool digits = false;
            while (j < format.size() && std::isdigit(static_cast<unsigned char>(format[j])) && index < 1'000'000) {
                index = index * 10 + std::size_t(format[j] - '0');
                digits = true;
                ++j;
            }
            std::size_t close = j;
            if (close < format.size() && (format[close] == ',' || format[close] == ':')) {
                close = format.find_first_of("{}", close);
            }
            if (digits && close != std::string_view::npos && close < format.size() && format[close] == '}' &&
                index < arguments.size()) {
                out += arguments[index];
                i = close + 1;
                continue;
            }
        }
        out += c;
        ++i;
    }
    return out;
}

}  // namespace sr
