#include "engine/widgets/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"
#include "engine/scene/time.h"

namespace sr {

namespace {

constexpr float kStopSpeed = 1.0f;  // canvas units a second
constexpr float kVelocitySmoothing = 0.5f;

}  // namespace

void ScrollView::OnCreate() {
    GetNode().SetClipsChildren(true);
}

Vec2 ScrollView::Offset() const {
    const Node* c = content.TryGet();
    if (c == nullptr) return {0, 0};
    const Rect view = GetNode().LocalRect();
    const Vec2 bottomLeft = c->LocalPosition() + c->LocalRect().Min() * c->Scale();
    return {view.x - bottomLeft.x, view.y - bottomLeft.y};
}

Vec2 ScrollView::Hidden() const {
    const Node* c = content.TryGet();
    if (c == nullptr) return {0, 0};
    const Vec2 size = c->Size() * c->Scale();
    const Vec2 view = GetNode().Size();
    return {std::max(0.0f, size.x - view.x), std::max(0.0f, size.y - view.y)};
}

Vec2 ScrollView::NormalizedPosition() const {
    const Vec2 hidden = Hidden(), offset = Offset();
    return {hidden.x > 0 ? std::clamp(offset.x / hidden.x, 0.0f, 1.0f) : 0.0f,
            hidden.y > 0 ? std::clamp(offset.y / hidden.y, 0.0f, 1.0f) : 1.0f};
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    const Vec2 hidden = Hidden(), offset = Offset();
    const Vec2 wanted{std::clamp(position.x, 0.0f, 1.0f) * hidden.x, std::clamp(position.y, 0.0f, 1.0f) * hidden.y};
    // A larger offset means the content lies further down (left), so it moves the other way.
    MoveBy({horizontal ? offset.x - wanted.x : 0.0f, vertical ? offset.y - wanted.y : 0.0f});
}

bool ScrollView::MoveBy(Vec2 delta) {
    Node* c = content.TryGet();
    if (c == nullptr) return false;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    const Vec2 hidden = Hidden(), offset = Offset();
    // Keep the content covering the viewport: the offset stays within 0..hidden.
    const Vec2 next{std::clamp(offset.x - delta.x, 0.0f, hidden.x), std::clamp(offset.y - delta.y, 0.0f, hidden.y)};
    const Vec2 applied = offset - next;
    if (applied == Vec2{0, 0}) return false;
    c->SetAnchoredPosition(c->AnchoredPosition() + applied);
    changed.Raise(NormalizedPosition());
    return true;
}

void ScrollView::OnDragBegin(const PointerInfo& /*pointer*/) {
    _dragging = true;
    _velocity = {0, 0};
}

void ScrollView::OnDrag(const PointerInfo& pointer) {
    const Vec2 scale = GetNode().WorldScale();
    const Vec2 local{scale.x != 0 ? pointer.delta.x / scale.x : 0, scale.y != 0 ? pointer.delta.y / scale.y : 0};
    MoveBy(local);
    _lastMove += local;
}

void ScrollView::OnDragEnd(const PointerInfo& /*pointer*/) {
    _dragging = false;
}

void ScrollView::OnScroll(const PointerInfo& /*pointer*/, float notches) {
    _velocity = {0, 0};
    // The wheel turned away from the user shows what lies above.
    MoveBy({vertical ? 0.0f : notches * wheelStep, vertical ? -notches * wheelStep : 0.0f});
}

void ScrollView::OnFrame() {
    const float dt = static_cast<float>(Time::Clock().unscaledDelta.count());
    if (dt <= 0) return;
    if (_dragging) {
        // The speed of the finger over the last frames, to carry on with when it lets go.
        const Vec2 now = _lastMove / dt;
        _velocity = _velocity * (1 - kVelocitySmoothing) + now * kVelocitySmoothing;
        _lastMove = {0, 0};
        return;
    }
    _lastMove = {0, 0};
    if (!inertia || glm::length(_velocity) < kStopSpeed) {
        _velocity = {0, 0};
        return;
    }
    _velocity *= std::pow(decelerationRate, dt);
    if (!MoveBy(_velocity * dt)) _velocity = {0, 0};
}

}  // namespace sr
