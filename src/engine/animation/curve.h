#pragma once

#include <initializer_list>
#include <vector>

namespace sr {

/// Shapes of motion over a normalised time 0..1. A time outside 0..1 is clamped first.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    OutElastic,
    SmoothStep,
};

[[nodiscard]] float Evaluate(Ease ease, float t);

/// A value over time drawn through keys, each with its slopes on both sides (cubic Hermite between keys), as a
/// scene sets them for a motion. Before the first key and after the last the curve holds that key's value.
class Curve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        float inSlope = 0;
        float outSlope = 0;
    };

    Curve() = default;
    /// Keys with explicit slopes.
    explicit Curve(std::vector<Key> keys);
    /// Keys through the given (time, value) points with smooth slopes.
    static Curve Smooth(std::initializer_list<std::pair<float, float>> points);
    /// Straight lines between the points.
    static Curve Lines(std::initializer_list<std::pair<float, float>> points);
    static Curve Constant(float value) { return Curve({{0, value, 0, 0}}); }

    [[nodiscard]] float Evaluate(float time) const;
    [[nodiscard]] bool Empty() const { return _keys.empty(); }
    [[nodiscard]] const std::vector<Key>& Keys() const { return _keys; }
    /// Time of the last key.
    [[nodiscard]] float Length() const { return _keys.empty() ? 0 : _keys.back().time; }

private:
    std::vector<Key> _keys;
};

}  // namespace sr
