#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "config/records/m_game_item.h"

namespace sr {

/// A chest: a bundle of reward items with its picture in the chest atlas. Other records name it by model number.
class MChest : public Record {
public:
    static constexpr std::string_view HiddenIcon = "hidden";
    /// The last fallback picture in the quest prize atlas; not what an empty icon becomes.
    static constexpr std::string_view DefaultIcon = "Quest_green";

    explicit MChest(const Json& node);

    int Model = 0;
    std::string Id;
    std::string Icon = "Default";
    std::vector<std::unique_ptr<MGameItem>> Items;

    /// Shown as its item rather than as a chest: the icon is "hidden", or it holds exactly one item.
    [[nodiscard]] bool IsHidden() const;
    [[nodiscard]] MGameItem* Get(ItemType type) const;
    [[nodiscard]] std::int64_t Count(ItemType type) const;
    [[nodiscard]] bool MultiPrize() const;
    /// The first item's count in the short money form ("12K"); empty for an empty chest.
    [[nodiscard]] std::string CountText() const;
    [[nodiscard]] std::string CountTextShort() const;
    /// The large picture of the first item's type; none for an empty chest.
    [[nodiscard]] SpritePtr PrizeIcon() const;
    /// One analytics property per item type: the type id for avatars and ships, else the count. Later items win.
    [[nodiscard]] std::map<std::string, std::variant<std::string, std::int64_t>> UxLog() const;
};

}  // namespace sr
