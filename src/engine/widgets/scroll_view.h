#pragma once

#include "base/event.h"
#include "engine/input/pointer.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace sr {

/// A window onto `content`, which is larger than the scroll view's node (the viewport, which clips it). Dragged,
/// flung (it glides on and slows down) or turned with the wheel. The normalized position runs from 0 at the
/// bottom (or left) to 1 at the top (or right); `changed` reports every move.
class ScrollView : public Component, public PointerHandler {
public:
    Ref<Node> content;
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;  // of the speed left after one second
    float wheelStep = 120;            // canvas units a notch

    Event<Vec2> changed;

    [[nodiscard]] Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    [[nodiscard]] float VerticalPosition() const { return NormalizedPosition().y; }
    void SetVerticalPosition(float y) { SetNormalizedPosition({NormalizedPosition().x, y}); }
    [[nodiscard]] Vec2 Velocity() const { return _velocity; }

    [[nodiscard]] std::uint8_t PointerInterests() const override { return kPointerDrag | kPointerScroll; }
    void OnDragBegin(const PointerInfo& pointer) override;
    void OnDrag(const PointerInfo& pointer) override;
    void OnDragEnd(const PointerInfo& pointer) override;
    void OnScroll(const PointerInfo& pointer, float notches) override;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    // How far the content's lower-left lies below and left of the viewport's, and how far it can.
    [[nodiscard]] Vec2 Offset() const;
    [[nodiscard]] Vec2 Hidden() const;
    bool MoveBy(Vec2 delta);

    Vec2 _velocity{0, 0};
    bool _dragging = false;
    Vec2 _lastMove{0, 0};
};

}  // namespace sr
