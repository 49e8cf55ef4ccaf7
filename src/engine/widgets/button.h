#pragma once

#include <functional>
#include <vector>

#include "base/event.h"
#include "engine/input/pointer.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace sr {

class Image;

/// A tappable control: it shows its pressed look and sinks while held, and clicks on release over itself. A
/// button that is not interactable wears its disabled look (grey unless it has a picture of its own) and ignores
/// taps. Listeners are bound to an owner; each can be removed by its subscription, or all at once.
class Button : public Component, public PointerHandler {
public:
    struct Look {
        SpritePtr sprite;  // none: keep the image's picture
        Color color = Color::White();
        bool grey = false;
    };

    Ref<Image> target;  // the picture that changes look; the node's own Image if unset
    Look normal;
    Look pressed{nullptr, Color::Hex(0xd8d8d8)};
    Look disabled{nullptr, Color::White(), true};
    float sinkScale = 0.94f;

    Subscription AddListener(Owner& owner, std::function<void()> listener);
    void RemoveAllListeners();
    [[nodiscard]] bool HasListeners() const { return _clicked.HasSubscribers(); }
    /// Clicks as a tap would, when interactable.
    void Click();

    void SetInteractable(bool interactable);
    [[nodiscard]] bool Interactable() const { return _interactable; }
    [[nodiscard]] bool Held() const { return _held; }

    void OnPointerDown(const PointerInfo& pointer) override;
    void OnPointerUp(const PointerInfo& pointer) override;
    void OnClick(const PointerInfo& pointer) override;
    void OnPointerExit(const PointerInfo& pointer) override;
    void OnPointerEnter(const PointerInfo& pointer) override;

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    void Apply();
    Image* Target() const;

    Event<> _clicked;
    std::vector<Subscription> _listeners;
    bool _interactable = true;
    bool _held = false;
    bool _sunk = false;
    Vec2 _restScale{1, 1};
};

}  // namespace sr
