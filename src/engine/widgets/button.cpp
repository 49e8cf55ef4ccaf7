/*
 * Turns pointer events into a held state, a look and clicks. The handlers change `_held` or
 * `_interactable` and then call `Apply`, which derives picture, colour and scale from them, so a
 * new state change must end in `Apply` too.
 */
#include "engine/widgets/button.h"

#include "engine/scene/node.h"
#include "engine/widgets/image.h"

namespace sr {

Subscription Button::AddListener(Owner& owner, std::function<void()> listener) {
    Subscription s = _clicked.Subscribe(owner, [listener = std::move(listener)] { listener(); });
    // Drops subscriptions that have ended, so the list does not grow with listeners long gone.
    std::erase_if(_listeners, [](const Subscription& l) { return !l.Active(); });
    _listeners.push_back(s);
    return s;
}

void Button::RemoveAllListeners() {
    auto listeners = std::move(_listeners);
    _listeners.clear();
    for (Subscription& s : listeners) s.Dispose();
}

void Button::Click() {
    if (_interactable && ActiveAndEnabled()) _clicked.Raise();
}

void Button::SetInteractable(bool interactable) {
    _interactable = interactable;
    if (!interactable) _held = false;
    Apply();
}

Image* Button::Target() const {
    if (Image* image = target.TryGet()) return image;
    return GetNode().Get<Image>();
}

void Button::OnCreate() {
    _restScale = GetNode().Scale();
    // Remembers the image's picture, so that a look with its own sprite can be undone.
    if (Image* image = Target(); image != nullptr && !normal.sprite) normal.sprite = image->sprite;
    Apply();
}

void Button::OnDisable() {
    _held = false;
    Apply();
}

void Button::Apply() {
    const Look& look = !_interactable ? disabled : _held ? pressed : normal;
    if (Image* image = Target()) {
        image->sprite = look.sprite ? look.sprite : normal.sprite ? normal.sprite : image->sprite;
        // The image keeps its own alpha; the look's alpha is not used.
        image->color = look.color.WithAlpha(image->color.a);
        image->grey = look.grey ? 1.0f : 0.0f;
    }
    const bool sink = _held && _interactable;
    // Scales only when the sunk state changes; a second pass while held would otherwise give 0.94
    // * 0.94 = 0.8836. The rest scale is read on sinking, so a scale set between presses survives.
    if (sink != _sunk) {
        if (sink) _restScale = GetNode().Scale();
        GetNode().SetScale(sink ? _restScale * sinkScale : _restScale);
        _sunk = sink;
    }
}

void Button::OnPointerDown(const PointerInfo& /*pointer*/) {
    if (!_interactable) return;
    _held = true;
    Apply();
}

void Button::OnPointerUp(const PointerInfo& /*pointer*/) {
    _held = false;
    Apply();
}

void Button::OnPointerExit(const PointerInfo& /*pointer*/) {
    if (!_held) return;
    _held = false;
    Apply();
}

void Button::OnPointerEnter(const PointerInfo& pointer) {
    // Coming back over the button with the finger still down presses it again.
    if (_interactable && pointer.pressed.TryGet() == &GetNode()) {
        _held = true;
        Apply();
    }
}

void Button::OnClick(const PointerInfo& /*pointer*/) {
    Click();
}

}  // namespace sr
