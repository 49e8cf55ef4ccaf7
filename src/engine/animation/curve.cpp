/*
 * Computes motion values in two ways: fixed easing formulas over a clamped 0..1 time, and curves
 * drawn through timed keys. Smooth and Lines work out slopes from plain points and hand the keys
 * to the constructor, which sorts them by time. Curve::Evaluate relies on that order to find the
 * two keys around a time by binary search, then blends their values and slopes. Curves are not
 * changed by evaluation.
 */
#include "engine/animation/curve.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sr {

namespace {

constexpr float kBackOvershoot = 1.70158f;
constexpr float kBounceScale = 7.5625f;
constexpr float kBounceSpan = 2.75f;
constexpr float kElasticPeriod = 0.3f;

// Four arcs of one parabola, the later ones shifted to their own middle and raised. They meet at
// 1: the second has its low point of 0.75 at 1.5/2.75 and is back at 0.25 + 0.75 = 1 at 2/2.75.
float Bounce(float t) {
    if (t < 1 / kBounceSpan) return kBounceScale * t * t;
    if (t < 2 / kBounceSpan) {
        t -= 1.5f / kBounceSpan;
        return kBounceScale * t * t + 0.75f;
    }
    if (t < 2.5f / kBounceSpan) {
        t -= 2.25f / kBounceSpan;
        return kBounceScale * t * t + 0.9375f;
    }
    t -= 2.625f / kBounceSpan;
    return kBounceScale * t * t + 0.984375f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    constexpr float pi = std::numbers::pi_v<float>;
    const float back = kBackOvershoot;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2 - t);
        // Both halves give 0.5 at the middle, so the motion has no jump there.
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            const float u = t - 1;
            return u * u * u + 1;
        }
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1;
        case Ease::InSine: return 1 - std::cos(t * pi / 2);
        case Ease::OutSine: return std::sin(t * pi / 2);
        case Ease::InOutSine: return -(std::cos(pi * t) - 1) / 2;
        // Dips below 0 before rising, to about -0.088 at t = 0.5. OutBack mirrors this and reaches
        // about 1.088, so a caller must accept values outside 0..1.
        case Ease::InBack: return t * t * ((back + 1) * t - back);
        case Ease::OutBack: {
            const float u = t - 1;
            return u * u * ((back + 1) * u + back) + 1;
        }
        case Ease::InOutBack: {
            const float s = back * 1.525f;
            if (t < 0.5f) return (2 * t) * (2 * t) * ((s + 1) * 2 * t - s) / 2;
            const float u = 2 * t - 2;
            return (u * u * ((s + 1) * u + s) + 2) / 2;
        }
        case Ease::OutBounce: return Bounce(t);
        case Ease::OutElastic:
            // The formula gives about 1.0005 at t = 1, so the ends are returned exactly and a
            // motion lands on its target.
            if (t <= 0 || t >= 1) return t;
            return std::pow(2.0f, -10 * t) * std::sin((t - kElasticPeriod / 4) * (2 * pi) / kElasticPeriod) + 1;
        case Ease::SmoothStep: return t * t * (3 - 2 * t);
    }
    return t;
}

Curve::Curve(std::vector<Key> keys) : _keys(std::move(keys)) {
    // A stable sort keeps keys of equal time in the given order, so two keys at one time inside
    // the curve make a jump, and the later one counts from that time on.
    std::stable_sort(_keys.begin(), _keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

Curve Curve::Smooth(std::initializer_list<std::pair<float, float>> points) {
    std::vector<Key> keys;
    for (const auto& [time, value] : points) keys.push_back({time, value, 0, 0});
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i == 0 || i + 1 == keys.size()) continue;
        const Key& a = keys[i - 1];
        const Key& b = keys[i + 1];
        // An inner key takes the slope of the line between its neighbours: for (0,0), (1,1), (2,0)
        // the middle slope is 0. Slopes are worked out before the constructor sorts, so points
        // must be given in time order.
        const float slope = b.time > a.time ? (b.value - a.value) / (b.time - a.time) : 0;
        keys[i].inSlope = keys[i].outSlope = slope;
    }
    if (keys.size() >= 2) {
        // The end keys have one neighbour and take the slope of that segment. The lower bound on
        // the time step avoids a division by zero.
        const float first = (keys[1].value - keys[0].value) / std::max(keys[1].time - keys[0].time, 1e-6f);
        const std::size_t n = keys.size();
        const float last =
            (keys[n - 1].value - keys[n - 2].value) / std::max(keys[n - 1].time - keys[n - 2].time, 1e-6f);
        keys[0].inSlope = keys[0].outSlope = first;
        keys[n - 1].inSlope = keys[n - 1].outSlope = last;
    }
    return Curve(std::move(keys));
}

Curve Curve::Lines(std::initializer_list<std::pair<float, float>> points) {
    std::vector<Key> keys;
    for (const auto& [time, value] : points) keys.push_back({time, value, 0, 0});
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        const float dt = keys[i + 1].time - keys[i].time;
        const float slope = dt > 0 ? (keys[i + 1].value - keys[i].value) / dt : 0;
        // Equal slopes at both ends, matching the line between them, reduce the cubic to that
        // line. Each key can still have a different slope on its other side, which makes a corner.
        keys[i].outSlope = slope;
        keys[i + 1].inSlope = slope;
    }
    return Curve(std::move(keys));
}

float Curve::Evaluate(float time) const {
    if (_keys.empty()) return 0;
    if (time <= _keys.front().time) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;
    // The checks above leave a time strictly between the first and last key, so the search finds a
    // key that has one before it.
    const auto next =
        std::upper_bound(_keys.begin(), _keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    const float span = b.time - a.time;
    if (span <= 0) return b.value;
    const float u = (time - a.time) / span;
    const float u2 = u * u, u3 = u2 * u;
    // Slopes are per unit of time while u runs from 0 to 1, hence the factor span. With values 0
    // and 1 and zero slopes, u = 0.25 gives 0.15625 and u = 0.5 gives 0.5.
    return (2 * u3 - 3 * u2 + 1) * a.value + (u3 - 2 * u2 + u) * span * a.outSlope + (-2 * u3 + 3 * u2) * b.value +
           (u3 - u2) * span * b.inSlope;
}

}  // namespace sr
