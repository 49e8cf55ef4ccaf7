#include "config/records/m_chest.h"

#include "config/game_model.h"
#include "config/util_formating.h"

namespace sr {

MChest::MChest(const Json& node)
    : Model(JsonDataUtil::Model(&node)),
      Id(record::Text(node, "id")),
      Icon(record::Text(node, "icon")),
      Items(record::List<MGameItem>(node, "items")) {
    if (Icon.empty()) Icon = "Default";
}

bool MChest::IsHidden() const {
    return Icon == HiddenIcon || Items.size() == 1;
}

MGameItem* MChest::Get(ItemType type) const {
    for (const auto& item : Items) {
        if (item->Type == type) return item.get();
    }
    return nullptr;
}

std::int64_t MChest::Count(ItemType type) const {
    const MGameItem* item = Get(type);
    return item ? item->Count : 0;
}

bool MChest::MultiPrize() const {
    return !Items.empty() && Items.front()->Count > 1;
}

std::string MChest::CountText() const {
    return Items.empty() ? std::string() : UtilFormating::GetShortMoneyString(Items.front()->Count);
}

std::string MChest::CountTextShort() const {
    return CountText();
}

SpritePtr MChest::PrizeIcon() const {
    return Items.empty() ? nullptr : GameModel::Sprite(Items.front()->Type, false);
}

std::map<std::string, std::variant<std::string, std::int64_t>> MChest::UxLog() const {
    std::map<std::string, std::variant<std::string, std::int64_t>> properties;
    for (const auto& item : Items) {
        const bool named = item->Type == ItemType::Avatar || item->Type == ItemType::Ship;
        auto& slot = properties[EnumText::Name(item->Type)];
        if (named) {
            slot = item->TypeId;
        } else {
            slot = item->Count;
        }
    }
    return properties;
}

}  // namespace sr
