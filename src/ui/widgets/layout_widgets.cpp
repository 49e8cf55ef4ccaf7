#include "ui/widgets/layout_widgets.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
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
constexpr float kPulseTurn = 1.19f;
constexpr float kPulseRest = 1.01f;
constexpr float kPulseRate = 40;
constexpr const char* kFrames = "NextSprite";
}  // namespace

// --- Swipes ----------------------------------------------------------------------------------------------------

void SwipeDetector::OnStart() {
    if (!canvas) return;
    canvas->onInStart.Subscribe(*this, [this] { _active = true; });
    canvas->onOutFinish.Subscribe(*this, [this] { _active = false; });
    _active = canvas->Visible();
}

void SwipeDetector::OnFrame() {
    if (!_active || !canvas) return;
    const Input& input = GetEngine().GetInput();
    if (input.PrimaryWentDown()) {
        _down = true;
        _press = input.PrimaryPosition();
    }
    if (input.PrimaryWentUp() && _down) {
        _down = false;
        Detect(_press, input.PrimaryPosition());
    }
}

void SwipeDetector::Detect(Vec2 press, Vec2 release) {
    const float dy = release.y - press.y;
    const float dx = release.x - press.x;
    if (std::abs(dy) <= minDistanceForSwipe && std::abs(dx) <= minDistanceForSwipe) return;
    SwipeDirection direction{};
    if (std::abs(dy) > std::abs(dx)) {
        direction = dy > 0 ? SwipeDirection::Up : SwipeDirection::Down;
    } else {
        direction = dx > 0 ? SwipeDirection::Right : SwipeDirection::Left;
    }
    OnSwipe.Raise({release, press, direction});
}

// --- Frame animation -------------------------------------------------------------------------------------------

void SpriteAnimation::OnStart() {
    _image = GetNode().Get<Image>();
    Show(_curFrame);
    if (startOnEnable) EnableAnim();
}

void SpriteAnimation::Show(int frame) {
    if (!_image || frame < 0 || frame >= static_cast<int>(sprites.size())) return;
    _image->SetSprite(sprites[static_cast<std::size_t>(frame)]);
}

void SpriteAnimation::EnableAnim() {
    Cancel(kFrames);
    if (sprites.empty() || framesPerSec <= 0) return;
    _curFrame = 0;
    Show(0);
    const Seconds period{1.0 / framesPerSec};
    Every(kFrames, period, period, [this] { NextSprite(); });
}

void SpriteAnimation::StopAnim() {
    Cancel(kFrames);
}

void SpriteAnimation::NextSprite() {
    if (sprites.empty()) return;
    Show(_curFrame);
    if (_curFrame == static_cast<int>(sprites.size()) - 1 && !loop) Cancel(kFrames);
    _curFrame = (_curFrame + 1) % static_cast<int>(sprites.size());
}

// --- Pulse -----------------------------------------------------------------------------------------------------

void PlayAnimation::Play() {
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
    const float f = std::clamp(static_cast<float>(Time::Delta().count()) * kPulseRate, 0.0f, 1.0f);
    node.SetScale(node.Scale().x + (kPulseTop - node.Scale().x) * f);
}

void PlayAnimation::ShowDown() {
    Node& node = GetNode();
    if (node.Scale().x <= kPulseRest) {
        Cancel("ShowDown");
        return;
    }
    const float f = std::clamp(static_cast<float>(Time::Delta().count()) * kPulseRate, 0.0f, 1.0f);
    node.SetScale(node.Scale().x + (1 - node.Scale().x) * f);
}

// --- Layout ----------------------------------------------------------------------------------------------------

float UIAspectRatio::FitScale(float width, float parentWidth) {
    return width > parentWidth && width > 0 ? parentWidth / width : 1.0f;
}

void UIAspectRatio::Apply() {
    Node& node = GetNode();
    Node* parent = node.Parent();
    if (!parent) return;
    node.SetScale(FitScale(node.Size().x, parent->Size().x));
}

void RectTransformExtensions::SetAnchor(Node& node, AnchorPresets preset, int offsetX, int offsetY) {
    node.SetAnchoredPosition({static_cast<float>(offsetX), static_cast<float>(offsetY)});
    using P = AnchorPresets;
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
    if (_text) enable = _text->color;
}

void Interactable::Set(bool ok) {
    Log::Info("{}", GetNode().Name());
    if (_button) _button->SetInteractable(ok);
    if (_text) _text->color = ok ? enable : disable;
}

void AnimationEventReciever::ReceiveAnimationEvent(const std::string& eventName) {
    if (std::ranges::find(EventNames, eventName) != EventNames.end()) OnAnimationEventReceived.Raise(eventName);
}

void AnimationCallback::OnAnimationEnd() {
    PlayIndexedAnimation(0);
}

void AnimationCallback::PlayIndexedAnimation(int index) {
    if (index < 0 || index >= static_cast<int>(Callback.size()) || !Callback[static_cast<std::size_t>(index)]) return;
    Callback[static_cast<std::size_t>(index)]();
}

}  // namespace sr
