/*
 * Collects small, independent components that scenes attach to interface nodes: swipe detection,
 * sprite and scale animation, particle and trigger timing, sizing, anchoring, and button looks.
 * Most look up their sibling widgets in OnCreate or OnStart and do nothing when one is absent.
 * Timed work runs on named timers, which are cancelled by the same name, while the swipe detector
 * and the size limiter check their state each frame. The components share no state with one
 * another; results leave through events, callbacks or changes to the node.
 */
#include "ui/widgets/layout_widgets.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "engine/animation/animator.h"
#include "engine/animation/particles.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"

namespace sr {

namespace {
constexpr Seconds kPulseStep{0.04};
constexpr float kPulseTop = 1.2f;
// The swell closes a fraction of the remaining distance at each step, so it may only creep towards
// 1.2. Turning slightly below the top guarantees an end; kPulseRest does the same for the way back
// to 1.
constexpr float kPulseTurn = 1.19f;
constexpr float kPulseRest = 1.01f;
constexpr float kPulseRate = 40;
constexpr const char* kFrames = "NextSprite";
constexpr float kOpaqueHit = 0.5f;
}  // namespace

// --- Swipes ----------------------------------------------------------------------------------------------------

void SwipeDetector::OnStart() {
    if (!_canvas) return;
    _canvas->onInStart.Subscribe(*this, [this] { _isCanvasActive = true; });
    _canvas->onOutFinish.Subscribe(*this, [this] { _isCanvasActive = false; });
    // The canvas may have been shown before this subscription, in which case its in-animation
    // start will not be heard, so the current state is read as well.
    _isCanvasActive = _canvas->Visible();
}

void SwipeDetector::OnFrame() {
    if (!_isCanvasActive || !_canvas) return;
    const Input& input = GetEngine().GetInput();
    if (input.PrimaryWentDown()) {
        _down = true;
        // Both points start at the press, so no distance from an earlier gesture is left over.
        _fingerUpPosition = _fingerDownPosition = input.PrimaryPosition();
    }
    // A release counts only after a press seen here, so a press made while the canvas was inactive
    // never yields a swipe.
    if (input.PrimaryWentUp() && _down) {
        _down = false;
        _fingerDownPosition = input.PrimaryPosition();
        DetectSwipe();
    }
}

void SwipeDetector::Detect(Vec2 press, Vec2 release) {
    _fingerUpPosition = press;
    _fingerDownPosition = release;
    DetectSwipe();
}

float SwipeDetector::VerticalMovementDistance() const {
    return std::abs(_fingerDownPosition.y - _fingerUpPosition.y);
}

float SwipeDetector::HorizontalMovementDistance() const {
    return std::abs(_fingerDownPosition.x - _fingerUpPosition.x);
}

bool SwipeDetector::SwipeDistanceCheck() const {
    // Each axis is measured alone, not the diagonal: with a minimum of 20, a move of (15, 15) is
    // no swipe although it is about 21 long. Exactly 20 is not enough either.
    return VerticalMovementDistance() > _minDistanceForSwipe || HorizontalMovementDistance() > _minDistanceForSwipe;
}

bool SwipeDetector::IsVerticalSwipe() const {
    return VerticalMovementDistance() > HorizontalMovementDistance();
}

void SwipeDetector::DetectSwipe() {
    if (!SwipeDistanceCheck()) return;
    if (IsVerticalSwipe()) {
        // A positive difference means the release lies above the press, so y grows upwards here. A
        // perfectly diagonal move such as (30, 30) fails the strict test above and is reported as
        // Right.
        SendSwipe(_fingerDownPosition.y - _fingerUpPosition.y > 0 ? SwipeDirection::Up : SwipeDirection::Down);
    } else {
        SendSwipe(_fingerDownPosition.x - _fingerUpPosition.x > 0 ? SwipeDirection::Right : SwipeDirection::Left);
    }
}

void SwipeDetector::SendSwipe(SwipeDirection direction) {
    OnSwipe.Raise({_fingerDownPosition, _fingerUpPosition, direction});
    // Collapses the gesture to a point after the listeners ran, so calling DetectSwipe again
    // without new positions measures zero distance and does not repeat the swipe.
    _fingerUpPosition = _fingerDownPosition;
}

// --- Frame animation -------------------------------------------------------------------------------------------

void SpriteAnimation::OnStart() {
    _image = GetNode().Get<Image>();
    _countFrames = static_cast<int>(_sprites.size());
    Show(_curFrame);
    if (_startOnEnable) EnableAnim();
}

void SpriteAnimation::Show(int frame) {
    // The range is checked against _countFrames, which is taken from the list in OnStart and
    // EnableAnim. After changing _sprites, call EnableAnim so that the count matches the list
    // again.
    if (!_image || frame < 0 || frame >= _countFrames) return;
    _image->SetSprite(_sprites[static_cast<std::size_t>(frame)]);
}

void SpriteAnimation::EnableAnim() {
    // Cancelled first, so a restart begins a fresh period and an animation that can no longer run
    // is stopped too.
    Cancel(kFrames);
    _countFrames = static_cast<int>(_sprites.size());
    // Without sprites there is nothing to show, and a rate of zero would divide by zero below. At
    // 30 frames per second the period is about 0.033 s.
    if (_countFrames == 0 || _framesPerSec <= 0) return;
    _curFrame = 0;
    Show(0);
    const Seconds period{1.0 / _framesPerSec};
    Every(kFrames, period, period, [this] { NextSprite(); });
}

void SpriteAnimation::StopAnim() {
    Cancel(kFrames);
}

void SpriteAnimation::NextSprite() {
    if (_countFrames == 0) return;
    Show(_curFrame);
    // With three frames and no loop, the ticks show 0, 1 and 2, and the timer stops on the last.
    // The index still wraps below, so _curFrame names the frame to show next, and is 0 once a
    // single run has ended.
    if (_curFrame == _countFrames - 1 && !_loop) Cancel(kFrames);
    _curFrame = (_curFrame + 1) % _countFrames;
}

// --- Pulse -----------------------------------------------------------------------------------------------------

void PlayAnimation::Play() {
    // Both phases are cancelled, because a running ShowDown would pull against the new ShowUp. A
    // pulse restarted midway goes on from the current scale.
    Cancel("ShowDown");
    Cancel("ShowUp");
    Every("ShowUp", kPulseStep, kPulseStep, [this] { ShowUp(); });
}

void PlayAnimation::ShowUp() {
    Node& node = GetNode();
    if (node.Scale().x >= kPulseTurn) {
        Cancel("ShowUp");
        Every("ShowDown", kPulseStep, kPulseStep, [this] { ShowDown(); });
        return;
    }
    // The share of the remaining distance covered in this step, capped at 1 so that a long frame
    // cannot overshoot. With a delta of 1/60 s it is about 0.67: from 1 the scale goes to 1.133,
    // 1.178 and 1.193, and the next tick turns to ShowDown.
    const float f = std::clamp(static_cast<float>(Time::Delta().count()) * kPulseRate, 0.0f, 1.0f);
    node.SetScale(node.Scale().x + (kPulseTop - node.Scale().x) * f);
}

void PlayAnimation::ShowDown() {
    Node& node = GetNode();
    // The pulse stops at 1.01 or less, so the node may rest a hair above 1.
    if (node.Scale().x <= kPulseRest) {
        Cancel("ShowDown");
        return;
    }
    const float f = std::clamp(static_cast<float>(Time::Delta().count()) * kPulseRate, 0.0f, 1.0f);
    node.SetScale(node.Scale().x + (1 - node.Scale().x) * f);
}

// --- Repeated trigger, particles, hit testing ------------------------------------------------------------------

void RepeatAnim::OnStart() {
    _animator = GetNode().Get<Animator>();
    Every("Invoke", _delayTime, _delayTime, [this] { Invoke(); });
}

void RepeatAnim::Invoke() {
    if (_animator) _animator->SetTrigger(_nameTrigger);
}

void ParticleSystemVisibilityCheck::OnCreate() {
    auto* element = GetNode().Get<UIElement>();
    // Without an element nothing is subscribed, and the particles stay as the scene left them.
    if (!element) return;
    element->onInStart.Subscribe(*this, [this] {
        for (ParticleSystem* particles : _particles) {
            if (!particles) continue;
            particles->GetNode().SetActive(true);
            particles->Play();
        }
    });
    element->onOutFinish.Subscribe(*this, [this] {
        for (ParticleSystem* particles : _particles) {
            if (particles) particles->GetNode().SetActive(false);
        }
    });
}

void ImageAlphaThreshold::OnCreate() {
    _image = GetNode().Get<Image>();
}

void ImageAlphaThreshold::OnStart() {
    if (_image) _image->alphaHitThreshold = kOpaqueHit;
}

// --- Layout ----------------------------------------------------------------------------------------------------

float UIAspectRatio::FitScale(float width, float parentWidth) {
    // A width of 1200 in a parent of 900 gives 0.75, while 600 gives 1. The second test keeps a
    // zero width from being divided by.
    return width > parentWidth && width > 0 ? parentWidth / width : 1.0f;
}

void UIAspectRatio::Apply() {
    Node& node = GetNode();
    Node* parent = node.Parent();
    if (!parent) return;
    node.SetScale(FitScale(node.Size().x, parent->Size().x));
}

void MaxSizeLimiter::OnStart() {
    _rectTransform = &GetNode();
}

void MaxSizeLimiter::OnFrame() {
    // After one correction the width equals _maxWidth, so later frames stop here until something
    // widens the node again.
    if (!_rectTransform || _rectTransform->Size().x <= _maxWidth) return;
    RectTransformExtensions::SetAnchor(*_rectTransform, RectTransformExtensions::AnchorPresets::MiddleCenter);
    _rectTransform->SetSize({_maxWidth, _maxHeight});
    // Must follow SetAnchor, which overwrites the anchored position with its default offset of (0,
    // 0).
    _rectTransform->SetAnchoredPosition(_position);
}

void RectTransformExtensions::SetPivot(Node& node, PivotPresets preset) {
    const int i = static_cast<int>(preset);
    if (i < 0 || i > static_cast<int>(PivotPresets::BottomRight)) return;
    // Presets run left to right, then top to bottom.
    const int column = i % 3;
    const int row = i / 3;
    // Pivot y counts from the bottom, hence the subtraction: BottomCenter is 7, which gives column
    // 1, row 2 and the pivot (0.5, 0).
    node.SetPivot({0.5f * static_cast<float>(column), 1 - 0.5f * static_cast<float>(row)});
}

void RectTransformExtensions::SetAnchor(Node& node, AnchorPresets preset, int offsetX, int offsetY) {
    node.SetAnchoredPosition({static_cast<float>(offsetX), static_cast<float>(offsetY)});
    using P = AnchorPresets;
    // Equal corners pin the node to one point of its parent; corners that differ on an axis
    // stretch it along that axis. HorStretchTop, for example, spans x from 0 to 1 while y stays at
    // the top edge.
    auto set = [&node](Vec2 min, Vec2 max) { node.SetAnchors(min, max); };
    switch (preset) {
        case P::TopLeft: set({0, 1}, {0, 1}); break;
        case P::TopCenter: set({0.5f, 1}, {0.5f, 1}); break;
        case P::TopRight: set({1, 1}, {1, 1}); break;
        case P::MiddleLeft: set({0, 0.5f}, {0, 0.5f}); break;
        case P::MiddleCenter: set({0.5f, 0.5f}, {0.5f, 0.5f}); break;
        case P::MiddleRight: set({1, 0.5f}, {1, 0.5f}); break;
        case P::BottomLeft: set({0, 0}, {0, 0}); break;
        case P::BottonCenter: set({0.5f, 0}, {0.5f, 0}); break;
        case P::BottomRight: set({1, 0}, {1, 0}); break;
        case P::VertStretchLeft: set({0, 0}, {0, 1}); break;
        case P::VertStretchRight: set({1, 0}, {1, 1}); break;
        case P::VertStretchCenter: set({0.5f, 0}, {0.5f, 1}); break;
        case P::HorStretchTop: set({0, 1}, {1, 1}); break;
        case P::HorStretchMiddle: set({0, 0.5f}, {1, 0.5f}); break;
        case P::HorStretchBottom: set({0, 0}, {1, 0}); break;
        case P::StretchAll: set({0, 0}, {1, 1}); break;
        case P::BottomStretch: break;
    }
}

// --- Buttons and clip events -----------------------------------------------------------------------------------

void Interactable::OnCreate() {
    _button = GetNode().Get<Button>();
    _text = GetNode().GetInChildren<Label>(true);
    if (!_text) return;
    // Replaces any enabled colour set by the scene. Colour and outline are remembered before Set
    // first changes them, so that enabling can restore them.
    _enable = _text->color;
    _outline = _text->Outline();
}

void Interactable::Set(bool ok) {
    Log::Info("{}", GetNode().Name());
    if (_button) _button->SetInteractable(ok);
    if (!_text) return;
    _text->color = ok ? _enable : _disable;
    _text->SetOutline(ok ? _outline : TextOutline{});
}

void AnimationEventReciever::ReceiveAnimationEvent(const std::string& eventName) {
    if (std::ranges::find(EventNames, eventName) != EventNames.end()) OnAnimationEventReceived.Raise(eventName);
}

void AnimationCallback::OnAnimationEnd() {
    // The clip's end shares entry 0 with an indexed event of 0.
    PlayIndexedAnimation(0);
}

void AnimationCallback::PlayIndexedAnimation(int index) {
    // Entries may be left empty; calling an empty std::function would throw, so they are skipped
    // like an index out of range.
    if (index < 0 || index >= static_cast<int>(Callback.size()) || !Callback[static_cast<std::size_t>(index)]) return;
    Callback[static_cast<std::size_t>(index)]();
}

}  // namespace sr
