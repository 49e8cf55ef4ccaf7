/*
 * Computes values between a start and an end for a progress v that runs from 0 to 1. Nearly all
 * the functions bend v into an eased factor and hand it to one shared Lerp, so they differ only in
 * the curve and may pass beyond the end where the factor leaves 0 to 1. The exceptions are clerp,
 * which interpolates angles, and punch, which returns an offset around zero. TransitionHelper
 * turns a TweenType into one of these functions through a table. Everything is stateless, so calls
 * may come in any order.
 */
#include "ui/widgets/tween_methods.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace sr {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;
// The in-out curve squeezes each half to half height, which would also halve its overshoot. The
// larger factor makes up for that: both kBack in easeInBack and this one in easeInOutBack dip
// about 0.1 below the start.
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kBounce = 7.5625f;
constexpr float kElasticPeriod = 0.3f;

// Four parabolas with the same steepness. Since 7.5625 is 2.75 squared, each arc reaches exactly 1
// where it ends, and the later ones dip to 0.75, 0.9375 and 0.984375 in between. The shifts move v
// to the middle of its arc, so changing one number breaks the joins.
float Bounce(float v) {
    if (v < 1 / 2.75f) return kBounce * v * v;
    if (v < 2 / 2.75f) {
        v -= 1.5f / 2.75f;
        return kBounce * v * v + 0.75f;
    }
    if (v < 2.5f / 2.75f) {
        v -= 2.25f / 2.75f;
        return kBounce * v * v + 0.9375f;
    }
    v -= 2.625f / 2.75f;
    return kBounce * v * v + 0.984375f;
}

float ElasticIn(float v) {
    // The ends are fixed because the formula only comes near them: at 0 it would give about
    // -0.0005. Values outside 0 to 1 are held at the nearer end.
    if (v <= 0 || v >= 1) return v <= 0 ? 0.0f : 1.0f;
    // A quarter period puts the sine at -1 when v is 1, so the negated wave ends exactly on the
    // target.
    const float shift = kElasticPeriod / 4;
    v -= 1;
    return -(std::pow(2.0f, 10 * v) * std::sin((v - shift) * (2 * kPi) / kElasticPeriod));
}

float ElasticOut(float v) {
    if (v <= 0 || v >= 1) return v <= 0 ? 0.0f : 1.0f;
    const float shift = kElasticPeriod / 4;
    return std::pow(2.0f, -10 * v) * std::sin((v - shift) * (2 * kPi) / kElasticPeriod) + 1;
}

float Lerp(float s, float e, float eased) {
    return s + (e - s) * eased;
}

}  // namespace

float TweenMethods::linear(float s, float e, float v) {
    return Lerp(s, e, v);
}
float TweenMethods::clerp(float s, float e, float v) {
    float d = e - s;
    // Takes the shorter way round in degrees: from 350 to 10 the difference of -340 becomes 20,
    // and halfway gives 360. The result is not wrapped back, and only one turn is corrected, so
    // both angles should lie within the same 360-degree range.
    if (d < -180) d += 360;
    if (d > 180) d -= 360;
    return s + d * v;
}
float TweenMethods::spring(float s, float e, float v) {
    // Needed for the power below: a v above 1 would give a negative base with a fractional
    // exponent, which is NaN.
    v = std::clamp(v, 0.0f, 1.0f);
    // The factor is 0 at the start and 1 at the end but overshoots between them; at v = 0.5 it is
    // already about 1.05.
    v = (std::sin(v * kPi * (0.2f + 2.5f * v * v * v)) * std::pow(1 - v, 2.2f) + v) * (1 + 1.2f * (1 - v));
    return Lerp(s, e, v);
}
float TweenMethods::easeInQuad(float s, float e, float v) {
    return Lerp(s, e, v * v);
}
float TweenMethods::easeOutQuad(float s, float e, float v) {
    return Lerp(s, e, -v * (v - 2));
}
float TweenMethods::easeInOutQuad(float s, float e, float v) {
    // As in the other in-out curves, each half covers half the distance, and both must give 0.5 at
    // v = 0.5 to avoid a jump: here 2 * 0.25 and -0.5 + 2 - 1.
    return Lerp(s, e, v < 0.5f ? 2 * v * v : -2 * v * v + 4 * v - 1);
}
float TweenMethods::easeInCubic(float s, float e, float v) {
    return Lerp(s, e, v * v * v);
}
float TweenMethods::easeOutCubic(float s, float e, float v) {
    // The base is negative before the end, which pow accepts because the exponent is a whole
    // number. An odd power keeps the sign, hence + 1 here; the even power in easeOutQuart needs 1
    // minus it.
    return Lerp(s, e, std::pow(v - 1, 3.0f) + 1);
}
float TweenMethods::easeInOutCubic(float s, float e, float v) {
    return Lerp(s, e, v < 0.5f ? 4 * v * v * v : std::pow(2 * v - 2, 3.0f) / 2 + 1);
}
float TweenMethods::easeInQuart(float s, float e, float v) {
    return Lerp(s, e, std::pow(v, 4.0f));
}
float TweenMethods::easeOutQuart(float s, float e, float v) {
    return Lerp(s, e, 1 - std::pow(v - 1, 4.0f));
}
float TweenMethods::easeInOutQuart(float s, float e, float v) {
    return Lerp(s, e, v < 0.5f ? 8 * std::pow(v, 4.0f) : 1 - std::pow(2 * v - 2, 4.0f) / 2);
}
float TweenMethods::easeInQuint(float s, float e, float v) {
    return Lerp(s, e, std::pow(v, 5.0f));
}
float TweenMethods::easeOutQuint(float s, float e, float v) {
    return Lerp(s, e, std::pow(v - 1, 5.0f) + 1);
}
float TweenMethods::easeInOutQuint(float s, float e, float v) {
    return Lerp(s, e, v < 0.5f ? 16 * std::pow(v, 5.0f) : std::pow(2 * v - 2, 5.0f) / 2 + 1);
}
float TweenMethods::easeInSine(float s, float e, float v) {
    return Lerp(s, e, 1 - std::cos(v * kPi / 2));
}
float TweenMethods::easeOutSine(float s, float e, float v) {
    return Lerp(s, e, std::sin(v * kPi / 2));
}
float TweenMethods::easeInOutSine(float s, float e, float v) {
    return Lerp(s, e, (1 - std::cos(kPi * v)) / 2);
}
float TweenMethods::easeInExpo(float s, float e, float v) {
    // The power is still 1/1024 at v = 0, so the start is set exactly; the other two expo curves
    // fix their ends for the same reason.
    return Lerp(s, e, v <= 0 ? 0.0f : std::pow(2.0f, 10 * (v - 1)));
}
float TweenMethods::easeOutExpo(float s, float e, float v) {
    return Lerp(s, e, v >= 1 ? 1.0f : 1 - std::pow(2.0f, -10 * v));
}
float TweenMethods::easeInOutExpo(float s, float e, float v) {
    if (v <= 0 || v >= 1) return Lerp(s, e, v <= 0 ? 0.0f : 1.0f);
    return Lerp(s, e, v < 0.5f ? std::pow(2.0f, 20 * v - 10) / 2 : (2 - std::pow(2.0f, -20 * v + 10)) / 2);
}
float TweenMethods::easeInCirc(float s, float e, float v) {
    // Follows a quarter circle: v = 0.6 gives 1 - 0.8 = 0.2. Keep v within 0 to 1 for the circ
    // curves, as a negative root gives NaN.
    return Lerp(s, e, 1 - std::sqrt(1 - v * v));
}
float TweenMethods::easeOutCirc(float s, float e, float v) {
    return Lerp(s, e, std::sqrt(1 - (v - 1) * (v - 1)));
}
float TweenMethods::easeInOutCirc(float s, float e, float v) {
    return Lerp(s, e,
                v < 0.5f ? (1 - std::sqrt(1 - 4 * v * v)) / 2 : (std::sqrt(1 - (2 * v - 2) * (2 * v - 2)) + 1) / 2);
}
float TweenMethods::easeInBounce(float s, float e, float v) {
    // The in curve is the out curve reversed in time and turned upside down, so both share Bounce.
    return Lerp(s, e, 1 - Bounce(1 - v));
}
float TweenMethods::easeOutBounce(float s, float e, float v) {
    return Lerp(s, e, Bounce(v));
}
float TweenMethods::easeInOutBounce(float s, float e, float v) {
    return Lerp(s, e, v < 0.5f ? (1 - Bounce(1 - 2 * v)) / 2 : (1 + Bounce(2 * v - 1)) / 2);
}
float TweenMethods::easeInBack(float s, float e, float v) {
    return Lerp(s, e, v * v * ((kBack + 1) * v - kBack));
}
float TweenMethods::easeOutBack(float s, float e, float v) {
    v -= 1;
    return Lerp(s, e, v * v * ((kBack + 1) * v + kBack) + 1);
}
float TweenMethods::easeInOutBack(float s, float e, float v) {
    // The doubled v runs from 0 to 2; the second half shifts it to -1 to 0, where the mirrored
    // curve ends at 1.
    v *= 2;
    if (v < 1) return Lerp(s, e, v * v * ((kBackInOut + 1) * v - kBackInOut) / 2);
    v -= 2;
    return Lerp(s, e, (v * v * ((kBackInOut + 1) * v + kBackInOut) + 2) / 2);
}
float TweenMethods::easeInElastic(float s, float e, float v) {
    return Lerp(s, e, ElasticIn(v));
}
float TweenMethods::easeOutElastic(float s, float e, float v) {
    return Lerp(s, e, ElasticOut(v));
}
float TweenMethods::easeInOutElastic(float s, float e, float v) {
    return Lerp(s, e, v < 0.5f ? ElasticIn(2 * v) / 2 : (ElasticOut(2 * v - 1) + 1) / 2);
}
float TweenMethods::punch(float amplitude, float value) {
    if (value <= 0 || value >= 1) return 0;
    // A sine with a period of 0.3 that fades as it goes. At value 0.075 the sine peaks, so an
    // amplitude of 10 gives about 5.9. The ends are forced to 0 above, so the punched value
    // returns to rest.
    return amplitude * std::pow(2.0f, -10 * value) * std::sin(value * (2 * kPi) / kElasticPeriod);
}

TweenMethods::TweenFunction TransitionHelper::GetTweenFunction(TweenType type) {
    using T = TweenMethods;
    // Indexed by the number of the TweenType, so the order here must match that enum. Entry 0 is
    // deliberately null, and a new type needs both an entry and a larger size.
    static constexpr std::array<TweenMethods::TweenFunction, 33> kByType{
        nullptr,           T::easeInQuad,     T::easeOutQuad,     T::easeInOutQuad,  T::easeInCubic, T::easeOutCubic,
        T::easeInOutCubic, T::easeInQuart,    T::easeOutQuart,    T::easeInOutQuart, T::easeInQuint, T::easeOutQuint,
        T::easeInOutQuint, T::easeInSine,     T::easeOutSine,     T::easeInOutSine,  T::easeInExpo,  T::easeOutExpo,
        T::easeInOutExpo,  T::easeInCirc,     T::easeOutCirc,     T::easeInOutCirc,  T::linear,      T::spring,
        T::easeInBounce,   T::easeOutBounce,  T::easeInOutBounce, T::easeInBack,     T::easeOutBack, T::easeInOutBack,
        T::easeInElastic,  T::easeOutElastic, T::easeInOutElastic};
    const int index = static_cast<int>(type);
    return index >= 1 && index < static_cast<int>(kByType.size()) ? kByType[static_cast<std::size_t>(index)] : nullptr;
}

TweenMethods::TweenFunction TransitionHelper::EaseOrLinear(TweenType type) {
    const TweenMethods::TweenFunction ease = GetTweenFunction(type);
    // Unlike GetTweenFunction, this never returns null, so the result can be called without a
    // check.
    return ease ? ease : TweenMethods::linear;
}

}  // namespace sr
