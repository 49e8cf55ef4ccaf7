/*
 * Drives a tween from its start to its completion event, one frame at a time. A start records the
 * clock and sets a direction flag; each frame turns the time since then into a progress, and the
 * subclass writes the eased value to the node. At progress 1 the flag is cleared, the event raised
 * and the completion hook called.
 */
#include "ui/widgets/ui_tweens.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "engine/scene/time.h"

namespace sr {

// With a delay of 0.1 and a duration of 0.3, an elapsed 0.25 gives 0.15 / 0.3 = 0.5.
float UITween::Progress(Seconds elapsed, Seconds delay, Seconds duration) {
    const Seconds moving = elapsed - delay;
    if (moving.count() < 0) return 0;
    // Tested after the delay, so a zero duration still waits, and before the division it would
    // break.
    if (duration.count() <= 0) return 1;
    return std::clamp(static_cast<float>(moving.count() / duration.count()), 0.0f, 1.0f);
}

Seconds UITween::Clock() const {
    return Unscaled() ? Time::Unscaled() : Time::Now();
}

void UITween::OnEnable() {
    // The in direction wins when both flags are set.
    if (enableOnStartIn) {
        EnableIn();
    } else if (enableOnStartOut) {
        EnableOut();
    }
}

void UITween::EnableIn() {
    Start(true);
}

void UITween::EnableOut() {
    Start(false);
}

void UITween::Start(bool in) {
    (in ? _enabledIn : _enabledOut) = true;
    if (StopsOther()) (in ? _enabledOut : _enabledIn) = false;
    _timeStart = Clock();
    Started(in);
    (in ? onStartIn : onStartOut).Raise();
}

void UITween::OnFrame() {
    // In also goes first here when both directions are enabled. The local copy keeps the direction
    // fixed while the flags change below.
    const bool in = _enabledIn;
    if (!in && !_enabledOut) return;
    const float t = Progress(Clock() - _timeStart, in ? delayIn : delayOut, in ? durationIn : durationOut);
    Apply(in, TransitionHelper::EaseOrLinear(in ? tweenTypeIn : tweenTypeOut), t);
    // The flag drops before the event is raised, so a handler that starts this direction again is
    // not undone.
    if (t >= 1) {
        (in ? _enabledIn : _enabledOut) = false;
        (in ? onCompeteIn : onCompeteOut).Raise();
        Completed(in);
    }
}

void FadeUI::Started(bool in) {
    // Sets the starting alpha at once, without waiting for the next frame.
    GetNode().SetAlpha(in ? alphaOnStartIn : alphaOnStartOut);
}

void FadeUI::Apply(bool in, TweenMethods::TweenFunction ease, float t) {
    GetNode().SetAlpha(in ? ease(alphaOnStartIn, alphaOnCompleteIn, t) : ease(alphaOnStartOut, alphaOnCompleteOut, t));
}

void MoveUI::Apply(bool in, TweenMethods::TweenFunction ease, float t) {
    const Vec2 from = in ? posOnStartIn : posOnStartOut;
    const Vec2 to = in ? posOnCompleteIn : posOnCompleteOut;
    GetNode().SetAnchoredPosition({ease(from.x, to.x, t), ease(from.y, to.y, t)});
}

void MoveUI::Completed(bool in) {
    // Lands exactly on the target, whatever the easing returned at 1.
    GetNode().SetAnchoredPosition(in ? posOnCompleteIn : posOnCompleteOut);
}

void RotateUI::Apply(bool in, TweenMethods::TweenFunction ease, float t) {
    const float angle = in ? ease(angleOnStartIn, angleOnCompleteIn, t) : ease(angleOnStartOut, angleOnCompleteOut, t);
    // A flat interface turns only about the screen axis; the other two axes leave it unturned.
    GetNode().SetRotation(axis == Axis::z ? angle : 0.0f);
}

void ScaleUI::Apply(bool in, TweenMethods::TweenFunction ease, float t) {
    GetNode().SetScale(in ? ease(scaleOnStartIn, scaleOnCompleteIn, t) : ease(scaleOnStartOut, scaleOnCompleteOut, t));
}

}  // namespace sr
