#pragma once

#include "base/event.h"
#include "engine/input/pointer.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace sr {

/// A value between `min` and `max` shown by a fill and a handle along the node's width (left to right), dragged
/// or tapped when interactable. The fill's right anchor and the handle's anchors follow the value.
class Slider : public Component, public PointerHandler {
public:
    Ref<Node> fill;
    Ref<Node> handle;
    float min = 0;
    float max = 1;
    bool wholeNumbers = false;
    bool interactable = true;

    Event<float> valueChanged;

    [[nodiscard]] float Value() const { return _value; }
    [[nodiscard]] float NormalizedValue() const;
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    void SetNormalizedValue(float normalized);

    [[nodiscard]] std::uint8_t PointerInterests() const override { return kPointerPress | kPointerDrag; }
    void OnPointerDown(const PointerInfo& pointer) override;
    void OnDrag(const PointerInfo& pointer) override;

protected:
    void OnCreate() override { Show(); }

private:
    void FromPointer(Vec2 canvas);
    void Show();
    [[nodiscard]] float Clamp(float value) const;

    float _value = 0;
};

}  // namespace sr
