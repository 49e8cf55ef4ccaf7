/*
 * Shows and hides interface elements, animating them around a rest pose read at creation, and
 * finds them by name and category. `Show` and `Hide` flip the visible flag, take the first pose,
 * announce the start and run a tween that calls `Pose`; at its end `FinishIn` or `FinishOut`
 * settles the element. `_phase` and `_visible` together tell where it is. Handlers run inside
 * these steps and may show or hide the element again, so the state is checked after them.
 */
#include "engine/ui/ui_element.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/scene/drawable.h"
#include "engine/scene/fault.h"

namespace sr {

Command<UIElement*> UIElement::RxOnInAnimationsStart;
Command<UIElement*> UIElement::RxOnInAnimationsFinish;
Command<UIElement*> UIElement::RxOnOutAnimationsStart;
Command<UIElement*> UIElement::RxOnOutAnimationsFinish;

UIElements& UIElements::Current() {
    return Engine::Current().GetUIElements();
}

std::vector<UIElement*> UIElements::Get(std::string_view name, std::string_view category) const {
    std::vector<UIElement*> out;
    for (UIElement* e : _elements)
        if (e->name == name && e->category == category) out.push_back(e);
    return out;
}

UIElement* UIElements::First(std::string_view name, std::string_view category) const {
    for (UIElement* e : _elements)
        if (e->name == name && e->category == category) return e;
    return nullptr;
}

bool UIElements::IsVisible(std::string_view name, std::string_view category) const {
    return std::any_of(_elements.begin(), _elements.end(),
                       [&](UIElement* e) { return e->name == name && e->category == category && e->Visible(); });
}

// `Get` returns a separate list, so a handler that creates another element meanwhile cannot
// invalidate this loop.
void UIElements::Show(std::string_view name, std::string_view category, bool instant) {
    for (UIElement* e : Get(name, category)) e->Show(instant);
}

void UIElements::Hide(std::string_view name, std::string_view category, bool instant) {
    for (UIElement* e : Get(name, category)) e->Hide(instant);
}

// --- One element -------------------------------------------------------------------------------------------------

void UIElement::OnCreate() {
    Node& node = GetNode();
    _canvas = node.Get<Canvas>();
    if (!_canvas) _canvas = &node.Add<Canvas>();
    // Animations are built on this pose, so a later change to the node's position, scale, alpha or
    // rotation is overwritten by the next show or hide.
    _rest = {node.AnchoredPosition(), node.Scale(), node.Alpha(), node.Rotation()};
    _visible = visibleAtStart;
    SetDrawn(_visible);
    GetEngine().GetUIElements().Register(*this);
    _registered = true;
    // Registered first, so that a popup that starts hidden and switched off can still be found and shown.
    if (!_visible && disableWhenHidden) node.SetActive(false);
}

void UIElement::OnDestroy() {
    // The tween's callbacks hold `this`, so it must stop before the element goes.
    _tween.Stop();
    if (_registered) GetEngine().GetUIElements().Unregister(*this);
    _registered = false;
}

void UIElement::SetDrawn(bool drawn) {
    if (_canvas) _canvas->SetEnabled(drawn);
}

// The time until the last motion ends: one of 0.3 s and one of 0.2 s delayed by 0.25 s give 0.45.
// With no animations it is 0.
float UIElement::Length(const std::vector<UIAnimation>& animations) {
    double longest = 0;
    for (const UIAnimation& a : animations) longest = std::max(longest, (a.delay + a.duration).count());
    return static_cast<float>(longest);
}

void UIElement::PoseRest() {
    Node& node = GetNode();
    node.SetAnchoredPosition(_rest.position);
    node.SetScale(_rest.scale);
    node.SetAlpha(_rest.alpha);
    node.SetRotation(_rest.rotation);
}

// Starts from the rest pose on each call, so nothing accumulates between frames, while motions of
// the same kind add up.
void UIElement::Pose(const std::vector<UIAnimation>& animations, float elapsed, bool in) {
    Node& node = GetNode();
    Vec2 position = _rest.position, scale = _rest.scale;
    float alpha = _rest.alpha, rotation = _rest.rotation;
    for (const UIAnimation& a : animations) {
        const double span = a.duration.count();
        // A motion without duration jumps when its delay is reached, which also avoids dividing by
        // 0.
        const float u = span <= 0 ? (elapsed >= a.delay.count() ? 1.0f : 0.0f)
                                  : static_cast<float>((elapsed - a.delay.count()) / span);
        // How far from rest: an in-animation goes from 1 to 0, an out-animation from 0 to 1.
        const float k = Evaluate(a.ease, u);
        const float away = in ? 1 - k : k;
        switch (a.kind) {
            case UIAnimation::Kind::Move: position += a.offset * away; break;
            // Scale and fade name a target to blend towards, while move and rotate add to rest.
            // Rest scale 1, offset 0.5 and `away` 0.75 give 1 + (0.5 - 1) * 0.75 = 0.625.
            case UIAnimation::Kind::Scale: scale = scale + (a.offset - _rest.scale) * away; break;
            case UIAnimation::Kind::Fade: alpha = alpha + (a.value - _rest.alpha) * away; break;
            case UIAnimation::Kind::Rotate: rotation += a.value * away; break;
        }
    }
    node.SetAnchoredPosition(position);
    node.SetScale(scale);
    node.SetAlpha(alpha);
    node.SetRotation(rotation);
}

void UIElement::Moment(const std::string& sound, Event<>& event, Command<UIElement*>& command) {
    auto& elements = GetEngine().GetUIElements();
    if (!sound.empty() && elements.playSound) elements.playSound(sound);
    event.Raise();
    command.Execute(this);
}

void UIElement::Show(bool instant) {
    auto& elements = GetEngine().GetUIElements();
    elements.showCalled.Raise(name, category);
    if (_visible && _phase != Phase::Out) return;
    // A leftover out tween would end in `FinishOut` and stop the drawing. The in-animation then
    // starts from its beginning, not from the pose reached.
    _tween.Stop();
    Cancel("autoHide");
    _visible = true;
    if (!GetNode().ActiveSelf()) GetNode().SetActive(true);
    SetDrawn(true);
    if (instant) {
        _phase = Phase::Still;
        PoseRest();
        return;
    }
    _phase = Phase::In;
    Pose(inAnimations, 0, true);
    Moment(inStartSound, onInStart, RxOnInAnimationsStart);
    if (_phase != Phase::In || !_visible) return;  // a handler hid it again
    const float length = Length(inAnimations);
    _tween = Animate(*this).Value(0, length, Seconds{length}, [this](float t) { Pose(inAnimations, t, true); });
    if (unscaledTime) _tween.Unscaled();
    _tween.Then([this] { FinishIn(); });
}

void UIElement::FinishIn() {
    _phase = Phase::Still;
    PoseRest();
    Moment(inFinishSound, onInFinish, RxOnInAnimationsFinish);
    // Armed only here, so an instant show stays up. The state is checked because a finish handler
    // may already have hidden the element. The timer's name must match the one cancelled in `Show`
    // and `Hide`.
    if (autoHide > Seconds{0} && _visible && _phase == Phase::Still) {
        if (unscaledTime)
            AfterRealtime("autoHide", autoHide, [this] { Hide(); });
        else
            After("autoHide", autoHide, [this] { Hide(); });
    }
}

void UIElement::Hide(bool instant) {
    if (!_visible) return;
    auto& elements = GetEngine().GetUIElements();
    elements.hideCalled.Raise(name, category);
    _tween.Stop();
    Cancel("autoHide");
    _visible = false;
    if (instant) {
        _phase = Phase::Still;
        PoseRest();
        SetDrawn(false);
        if (disableWhenHidden) GetNode().SetActive(false);
        return;
    }
    _phase = Phase::Out;
    // Out motions are measured from rest, so hiding halfway through an in-animation drops the pose
    // reached.
    Pose(outAnimations, 0, false);
    Moment(outStartSound, onOutStart, RxOnOutAnimationsStart);
    if (_phase != Phase::Out || _visible) return;  // a handler showed it again
    const float length = Length(outAnimations);
    _tween = Animate(*this).Value(0, length, Seconds{length}, [this](float t) { Pose(outAnimations, t, false); });
    if (unscaledTime) _tween.Unscaled();
    _tween.Then([this] { FinishOut(); });
}

void UIElement::FinishOut() {
    _phase = Phase::Still;
    SetDrawn(false);
    PoseRest();
    Moment(outFinishSound, onOutFinish, RxOnOutAnimationsFinish);
    // Comes last and checks again, because a finish handler may have shown the element, which must
    // then stay active.
    if (disableWhenHidden && !_visible) GetNode().SetActive(false);
}

}  // namespace sr
