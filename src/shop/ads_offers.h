#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "session/sailrace_handler.h"

namespace sr {

class Button;
class Image;
class Label;
class Node;
struct Sprite;
class UIElement;

/// The small window a HUD video button opens: what a video gives, and a button that starts it.
class ResourcesOfferByAdsModel : public Component {
public:
    // Set by the scene.
    Ref<UIElement> _root;
    Ref<Label> _addedResourceByAds;
    Ref<Button> _closeButton;
    Ref<Button> _showAdsButton;

    void Show(const std::string& amount);
    void Hide();

protected:
    void OnCreate() override;
};

/// A picture for a video button, allowed from room `Cabin` on.
struct IconSprite {
    std::string Id;
    std::shared_ptr<const Sprite> Icon;
    int Cabin = 0;
};

/// A HUD button that offers a video when the player runs short: energy below 2, or coins below the cheapest next
/// piece of the room. It leaves with an animation when it no longer fits.
class ResourceOfferByAdvertisement : public Component {
public:
    static constexpr int kLowEnergy = 2;

    // Set by the scene.
    bool _moneyOffer = false;
    Ref<Node> _button;
    Ref<Label> _amount;
    Ref<Image> _icon;
    Ref<ResourcesOfferByAdsModel> _window;
    std::vector<IconSprite> _sprites;
    std::chrono::minutes _iconUpdateTimeout{30};

    /// Whether the button is offered now; for the scene and the tests.
    [[nodiscard]] bool Offered() const { return _offered; }
    void SwitchOfferButton();

protected:
    void OnCreate() override;

private:
    void Present(bool show);
    /// The room's wall has a level left but cannot be raised now.
    [[nodiscard]] static bool WallStuck();

    std::int64_t _iconUpdate = 0;  // local ticks of the next picture change
    bool _offered = false;
};

/// The shop's free-coins and free-energy buttons: each shows while a video of its kind is offered.
class FreeOfferController : public Component {
public:
    // Set by the scene.
    Ref<Node> _activateMoney;
    Ref<Node> _activateEnergy;

    void Check();
    void FreeSpin();
    void FreeMoney();

protected:
    void OnCreate() override;
};

}  // namespace sr
