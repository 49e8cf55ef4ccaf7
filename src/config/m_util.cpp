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
    std::vector<FormatArg> args(arguments.begin(), arguments.end());
    return FormatWith(Culture::Current(), format, args);
}

}  // namespace sr
