#pragma once

#include <functional>
#include <vector>

#include "config/records/game_enums.h"
#include "engine/render/sprite.h"

namespace sr {

/// One reel symbol: what it stands for and its two pictures, at rest and in motion.
class SlotMachineItem {
public:
    SlotMachineItem() = default;
    SlotMachineItem(sr::SlotType type, SpritePtr sprite, SpritePtr spriteBlur)
        : _slotType(type), _sprite(std::move(sprite)), _spriteBlur(std::move(spriteBlur)) {}

    [[nodiscard]] sr::SlotType SlotType() const { return _slotType; }
    [[nodiscard]] const SpritePtr& SlotSprite() const { return _sprite; }
    [[nodiscard]] const SpritePtr& SlotSpriteBlur() const { return _spriteBlur; }

private:
    sr::SlotType _slotType = sr::SlotType::Coin;
    SpritePtr _sprite;
    SpritePtr _spriteBlur;
};

/// The reel symbols in strip order, from the bottom of a strip up. The slot scene supplies them (they are art);
/// every symbol type a result or a filler can name must be among them, and the first entry of a type is its
/// symbol.
class SlotMachineDatabase {
public:
    /// Made on first use by the loader the scene registered; empty without one.
    [[nodiscard]] static const std::vector<SlotMachineItem>& Container();
    static void SetLoader(std::function<std::vector<SlotMachineItem>()> loader);
    /// The first symbol of that type, or null.
    [[nodiscard]] static const SlotMachineItem* First(const std::vector<SlotMachineItem>& items, sr::SlotType type);
};

}  // namespace sr
