/*
 * Declares easing curves that share one signature, and a lookup that turns a configured number
 * into a pointer to one of them. A caller keeps the returned TweenFunction and calls it once per
 * value with a start, an end and a progress. GetTweenFunction may return none, so its result needs
 * a test before the call, while EaseOrLinear substitutes linear movement for a caller that must
 * move regardless. The functions are static and take everything as arguments, so no object is
 * needed to run them.
 */
#pragma once

namespace sr {

/// Easing functions in the form f(start, end, progress 0..1).
class TweenMethods {
public:
    using TweenFunction = float (*)(float start, float end, float value);

    static float linear(float s, float e, float v);
    // This has the shape of a TweenFunction but no entry in TweenType, so it can be called
    // directly but not chosen by number.
    static float clerp(float s, float e, float v);
    static float spring(float s, float e, float v);
    static float easeInQuad(float s, float e, float v);
    static float easeOutQuad(float s, float e, float v);
    static float easeInOutQuad(float s, float e, float v);
    static float easeInCubic(float s, float e, float v);
    static float easeOutCubic(float s, float e, float v);
    static float easeInOutCubic(float s, float e, float v);
    static float easeInQuart(float s, float e, float v);
    static float easeOutQuart(float s, float e, float v);
    static float easeInOutQuart(float s, float e, float v);
    static float easeInQuint(float s, float e, float v);
    static float easeOutQuint(float s, float e, float v);
    static float easeInOutQuint(float s, float e, float v);
    static float easeInSine(float s, float e, float v);
    static float easeOutSine(float s, float e, float v);
    static float easeInOutSine(float s, float e, float v);
    static float easeInExpo(float s, float e, float v);
    static float easeOutExpo(float s, float e, float v);
    static float easeInOutExpo(float s, float e, float v);
    static float easeInCirc(float s, float e, float v);
    static float easeOutCirc(float s, float e, float v);
    static float easeInOutCirc(float s, float e, float v);
    static float easeInBounce(float s, float e, float v);
    static float easeOutBounce(float s, float e, float v);
    static float easeInOutBounce(float s, float e, float v);
    static float easeInBack(float s, float e, float v);
    static float easeOutBack(float s, float e, float v);
    static float easeInOutBack(float s, float e, float v);
    static float easeInElastic(float s, float e, float v);
    static float easeOutElastic(float s, float e, float v);
    static float easeInOutElastic(float s, float e, float v);
    /// A decaying shake of `amplitude`.
    static float punch(float amplitude, float value);
};

/// Names the easings by number, as scenes configure them.
class TransitionHelper {
public:
    // Apart from the first and last, the values follow from position: easeInQuad is 1, linear is
    // 22, spring is 23 and easeInOutElastic is 32. Scenes hold these numbers, so inserting or
    // reordering a name would silently give existing scenes another easing.
    enum class TweenType : int {
        none = 0,
        easeInQuad,
        easeOutQuad,
        easeInOutQuad,
        easeInCubic,
        easeOutCubic,
        easeInOutCubic,
        easeInQuart,
        easeOutQuart,
        easeInOutQuart,
        easeInQuint,
        easeOutQuint,
        easeInOutQuint,
        easeInSine,
        easeOutSine,
        easeInOutSine,
        easeInExpo,
        easeOutExpo,
        easeInOutExpo,
        easeInCirc,
        easeOutCirc,
        easeInOutCirc,
        linear,
        spring,
        easeInBounce,
        easeOutBounce,
        easeInOutBounce,
        easeInBack,
        easeOutBack,
        easeInOutBack,
        easeInElastic,
        easeOutElastic,
        easeInOutElastic,
        // The explicit value keeps this entry apart from the consecutive run. A name added after
        // easeInOutElastic takes 33 and moves nothing.
        AnimationCurve = 999
    };
    /// The easing of that name; none for none, AnimationCurve and unknown numbers.
    [[nodiscard]] static TweenMethods::TweenFunction GetTweenFunction(TweenType type);
    /// The easing to run with: a direction with none (or a curve) moves linearly.
    [[nodiscard]] static TweenMethods::TweenFunction EaseOrLinear(TweenType type);
};

}  // namespace sr
