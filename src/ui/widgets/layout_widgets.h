#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/event.h"
#include "engine/geometry.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace sr {

class Button;
class Image;
class Label;
class UIElement;

/// Hears swipes while a UI element is shown: a release farther than the minimum from its press, up or down when
/// the vertical distance is strictly the larger, else left or right.
class SwipeDetector : public Component {
public:
    enum class SwipeDirection : int { Up = 0, Down = 1, Left = 2, Right = 3 };
    struct SwipeData {
        Vec2 StartPosition;  // the release point
        Vec2 EndPosition;    // the press point
        SwipeDirection Direction;
    };

    float minDistanceForSwipe = 20;
    UIElement* canvas = nullptr;  // without it, nothing is detected
    Event<SwipeData> OnSwipe;

    /// A press and a release: raises `OnSwipe` when they make a swipe.
    void Detect(Vec2 press, Vec2 release);

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    bool _active = false;
    bool _down = false;
    Vec2 _press{};
};

/// Shows a list of sprites one after the other on the image of its node, looping or resting on the last.
class SpriteAnimation : public Component {
public:
    int framesPerSec = 30;
    bool startOnEnable = true;
    bool loop = true;
    std::vector<SpritePtr> sprites;

    void EnableAnim();
    void StopAnim();
    void NextSprite();
    [[nodiscard]] int CurrentFrame() const { return _curFrame; }

protected:
    void OnStart() override;

private:
    void Show(int frame);
    Image* _image = nullptr;
    int _curFrame = 0;
};

/// Swells its node to 1.2 and back once, in small steps.
class PlayAnimation : public Component {
public:
    void Play();

private:
    void ShowUp();
    void ShowDown();
};

/// Scales its node down to fit its parent's width, once, at creation.
class UIAspectRatio : public Component {
public:
    /// The scale that fits a width into a parent's: below 1 only when wider.
    [[nodiscard]] static float FitScale(float width, float parentWidth);
    void Apply();

protected:
    void OnCreate() override { Apply(); }
};

/// Anchors by name, as scenes place things.
class RectTransformExtensions {
public:
    enum class AnchorPresets : int {
        TopLeft,
        TopCenter,
        TopRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        BottomLeft,
        BottonCenter,
        BottomRight,
        BottomStretch,
        VertStretchLeft,
        VertStretchRight,
        VertStretchCenter,
        HorStretchTop,
        HorStretchMiddle,
        HorStretchBottom,
        StretchAll
    };
    static void SetAnchor(Node& node, AnchorPresets preset, int offsetX = 0, int offsetY = 0);
};

/// A button's enabled or disabled look: its text colour follows.
class Interactable : public Component {
public:
    Color enable = Color::White();
    Color disable = Color::Hex(0x9aa3b5);

    void Set(bool ok);

protected:
    void OnCreate() override;

private:
    Button* _button = nullptr;
    Label* _text = nullptr;
};

/// Relays the events of an animation clip by name; names it was not given are ignored.
class AnimationEventReciever : public Component {
public:
    std::vector<std::string> EventNames;
    Event<std::string> OnAnimationEventReceived;

    void ReceiveAnimationEvent(const std::string& eventName);
};

/// Relays an animation clip's end and indexed events; an index outside the list does nothing.
class AnimationCallback : public Component {
public:
    std::vector<std::function<void()>> Callback;

    void OnAnimationEnd();
    void PlayIndexedAnimation(int index);
};

}  // namespace sr
