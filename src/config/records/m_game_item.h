#pragma once

#include <cstdint>
#include <string>

#include "config/records/game_enums.h"
#include "config/records/record_reads.h"
#include "engine/render/sprite.h"

namespace sr {

/// One reward item: of a chest, of a quest prize, or granted by the server.
class MGameItem : public Record {
public:
    explicit MGameItem(const Json& node);
    MGameItem(ItemType type, int count, float chance, std::string typeId);

    ItemType Type = ItemType::Money;
    std::string TypeId;  // which ship or avatar, for the types that need one
    std::int64_t Count = 0;
    float Chance = 0;  // percent

    /// Coins in compact form (1.5K), any other count in plain digits.
    [[nodiscard]] std::string CountText() const;
    [[nodiscard]] std::string ChestName() const;
    /// The item's picture from the configuration model's lists, large or small.
    [[nodiscard]] SpritePtr Sprite() const;
    [[nodiscard]] SpritePtr SmallSprite() const;
};

/// A sea event of the event cards.
class MEvent : public Record {
public:
    explicit MEvent(const Json& node);

    EventType Type = EventType::Boost;
    int Value = 0;

    /// The harmful ones: Crash, Storm, Hole, Pirates, Fire.
    [[nodiscard]] bool IsNegative() const;
};

}  // namespace sr
