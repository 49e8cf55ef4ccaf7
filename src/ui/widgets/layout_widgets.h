#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/event.h"
#include "engine/geometry.h"
#include "engine/render/sprite.h"
#include "engine/render/text/text_painter.h"
#include "engine/scene/component.h"

namespace sr {

class Animator;
class Button;
class Image;
class ParticleSystem;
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

    // Set by the scene.
    float _minDistanceForSwipe = 20;
    UIElement* _canvas = nullptr;  // without it, nothing is detected
    Event<SwipeData> OnSwipe;

    /// A press and a release: raises `OnSwipe` when they make a swipe.
    void Detect(Vec2 press, Vec2 release);
    void DetectSwipe();
    void SendSwipe(SwipeDirection direction);
    [[nodiscard]] bool SwipeDistanceCheck() const;
    [[nodiscard]] bool IsVerticalSwipe() const;
    [[nodiscard]] float VerticalMovementDistance() const;
    [[nodiscard]] float HorizontalMovementDistance() const;

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    bool _isCanvasActive = false;
    bool _down = false;
    Vec2 _fingerDownPosition{};  // the release
    Vec2 _fingerUpPosition{};    // the press
};

/// Shows a list of sprites one after the other on the image of its node, looping or resting on the last.
class SpriteAnimation : public Component {
public:
    // Set by the scene.
    int _framesPerSec = 30;
    bool _startOnEnable = true;
    bool _loop = true;
    std::vector<SpritePtr> _sprites;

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
    int _countFrames = 0;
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

/// Sets an animator trigger over and over, the first time one period after the start.
class RepeatAnim : public Component {
public:
    // Set by the scene.
    std::string _nameTrigger;
    Seconds _delayTime{5};

    void Invoke();

protected:
    void OnStart() override;

private:
    Animator* _animator = nullptr;
};

/// Plays particle systems while a UI element on the same node shows: they start with its in-animation and go
/// away when its out-animation ends.
class ParticleSystemVisibilityCheck : public Component {
public:
    // Set by the scene.
    std::vector<ParticleSystem*> _particles;

protected:
    void OnCreate() override;
};

/// Lets touches on the see-through pixels of its image pass to what lies below.
class ImageAlphaThreshold : public Component {
protected:
    void OnCreate() override;
    void OnStart() override;

private:
    Image* _image = nullptr;
};

/// Caps a rectangle's width: once wider than `_maxWidth` it is centred on its parent at a fixed size and place.
class MaxSizeLimiter : public Component {
public:
    // Set by the scene.
    float _maxWidth = 0;
    float _maxHeight = 0;
    Vec2 _position{};

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    Node* _rectTransform = nullptr;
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
    enum class PivotPresets : int {
        TopLeft,
        TopCenter,
        TopRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        BottomLeft,
        BottomCenter,
        BottomRight
    };
    static void SetAnchor(Node& node, AnchorPresets preset, int offsetX = 0, int offsetY = 0);
    static void SetPivot(Node& node, PivotPresets preset);
};

/// A button's enabled or disabled look: its text colour follows, and its text's outline shows only while enabled.
class Interactable : public Component {
public:
    // Set by the scene; the enabled colour is the text's own.
    Color _enable = Color::White();
    Color _disable = Color::Hex(0x9aa3b5);

    void Set(bool ok);

protected:
    void OnCreate() override;

private:
    Button* _button = nullptr;
    Label* _text = nullptr;
    TextOutline _outline;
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
