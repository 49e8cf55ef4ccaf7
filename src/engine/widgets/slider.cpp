/*
 * Clamps a value between two bounds, given in either order, and shows it through the anchors of
 * the fill and the handle. A pointer's place along the width becomes a share from 0 to 1 and goes
 * through SetValue, so dragging notifies just as code does.
 */
#include "engine/widgets/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"

namespace sr {

float Slider::Clamp(float value) const {
    const float lo = std::min(min, max), hi = std::max(min, max);
    value = std::clamp(value, lo, hi);
    return wholeNumbers ? std::round(value) : value;
}

float Slider::NormalizedValue() const {
    // Works for reversed bounds too: 4 between min 10 and max 0 gives -6 / -10 = 0.6.
    return max == min ? 0.0f : (_value - min) / (max - min);
}

void Slider::SetValue(float value) {
    const float v = Clamp(value);
    // Compared after rounding, so a drag within one whole number raises nothing.
    if (v == _value) return;
    _value = v;
    Show();
    valueChanged.Raise(_value);
}

void Slider::SetValueWithoutNotify(float value) {
    _value = Clamp(value);
    Show();
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(min + (max - min) * normalized);
}

void Slider::Show() {
    const float t = std::clamp(NormalizedValue(), 0.0f, 1.0f);
    if (Node* f = fill.TryGet()) f->SetAnchors(f->AnchorMin(), {t, f->AnchorMax().y});
    if (Node* h = handle.TryGet()) h->SetAnchors({t, h->AnchorMin().y}, {t, h->AnchorMax().y});
}

void Slider::FromPointer(Vec2 canvas) {
    if (!interactable) return;
    const Node& node = GetNode();
    const Rect rect = node.LocalRect();
    if (rect.width <= 0) return;
    const Vec2 local = node.WorldToLocal(canvas);
    SetNormalizedValue(std::clamp((local.x - rect.x) / rect.width, 0.0f, 1.0f));
}

void Slider::OnPointerDown(const PointerInfo& pointer) {
    FromPointer(pointer.position);
}
void Slider::OnDrag(const PointerInfo& pointer) {
    FromPointer(pointer.position);
}

}  // namespace sr
