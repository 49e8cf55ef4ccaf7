#pragma once

#include "base/event.h"
#include "engine/geometry.h"
#include "engine/scene/component.h"
#include "ui/widgets/tween_methods.h"

namespace sr {

/// Animates one property of its node between an in pair and an out pair of values, after a delay, over a
/// duration, with a named easing (none moves linearly), whenever the node is enabled or on request.
class UITween : public Component {
public:
    using TweenType = TransitionHelper::TweenType;

    bool enableOnStartIn = true;
    bool enableOnStartOut = false;
    Seconds delayIn{0}, delayOut{0};
    Seconds durationIn{0.3}, durationOut{0.3};
    TweenType tweenTypeIn = TweenType::none;
    TweenType tweenTypeOut = TweenType::none;
    Event<> onStartIn, onCompeteIn, onStartOut, onCompeteOut;

    void EnableIn();
    void EnableOut();
    [[nodiscard]] bool Running() const { return _enabledIn || _enabledOut; }
    /// The progress `elapsed` after the start: 0 through the delay, 1 from its end when the duration is 0.
    [[nodiscard]] static float Progress(Seconds elapsed, Seconds delay, Seconds duration);

protected:
    void OnEnable() override;
    void OnFrame() override;

    /// Puts the node at the eased value between the direction's two values.
    virtual void Apply(bool in, TweenMethods::TweenFunction ease, float t) = 0;
    virtual void Started(bool /*in*/) {}
    virtual void Completed(bool /*in*/) {}
    /// Fade and move stop the other direction when one starts; rotate and scale let it finish first.
    virtual bool StopsOther() const { return false; }
    virtual bool Unscaled() const { return false; }

private:
    void Start(bool in);
    [[nodiscard]] Seconds Clock() const;

    bool _enabledIn = false;
    bool _enabledOut = false;
    Seconds _timeStart{0};
};

class FadeUI : public UITween {
public:
    float alphaOnStartIn = 0, alphaOnCompleteIn = 1, alphaOnStartOut = 1, alphaOnCompleteOut = 0;

protected:
    void Apply(bool in, TweenMethods::TweenFunction ease, float t) override;
    void Started(bool in) override;
    bool StopsOther() const override { return true; }
    bool Unscaled() const override { return true; }
};

class MoveUI : public UITween {
public:
    Vec2 posOnStartIn{}, posOnCompleteIn{}, posOnStartOut{}, posOnCompleteOut{};

protected:
    void Apply(bool in, TweenMethods::TweenFunction ease, float t) override;
    void Completed(bool in) override;
    bool StopsOther() const override { return true; }
};

class RotateUI : public UITween {
public:
    enum class Axis : int { x = 0, y = 1, z = 2 };
    Axis axis = Axis::z;
    float angleOnStartIn = 0, angleOnCompleteIn = 1, angleOnStartOut = 1, angleOnCompleteOut = 0;

protected:
    void Apply(bool in, TweenMethods::TweenFunction ease, float t) override;
};

class ScaleUI : public UITween {
public:
    float scaleOnStartIn = 0, scaleOnCompleteIn = 1, scaleOnStartOut = 1, scaleOnCompleteOut = 0;

protected:
    void Apply(bool in, TweenMethods::TweenFunction ease, float t) override;
};

}  // namespace sr
