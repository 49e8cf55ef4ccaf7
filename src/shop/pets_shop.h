#pragma once

#include <optional>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace sr {

class IapButton;
class Label;
class Node;

/// One pack of the pets shop: how much food and experience it holds, and how much cheaper per food it is than
/// the first pack.
class PetsShopItem : public Component {
public:
    // Set by the scene.
    Ref<IapButton> _button;
    Ref<Label> _food;
    Ref<Label> _xp;
    Ref<Label> _difference;

    void Init(IapButton& base);
    /// The price difference to the first pack per food, in whole percent (halves to even): negative when
    /// cheaper; none when it is not cheaper or a count or price is 0.
    [[nodiscard]] static std::optional<int> Difference(double price, std::int64_t food, double basePrice,
                                                       std::int64_t baseFood);
};

/// The pets shop: fills its packs once the configuration is there, each against the first.
class PetsShopController : public Component {
public:
    // Set by the scene.
    std::vector<Ref<PetsShopItem>> shopItems;

protected:
    void OnCreate() override;
};

}  // namespace sr
