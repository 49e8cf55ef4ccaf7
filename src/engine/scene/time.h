#pragma once

#include <chrono>
#include <cstdint>

#include "base/clock.h"

namespace sr {

/// The clocks of the frame being run, as the engine's frames see them: game time follows the time scale (0 stops
/// it), unscaled time does not. Both advance with the game's one clock (`Clock`), which the engine steps.
/// During a fixed step `Delta` is the fixed step. Read through `Time::` from anywhere on the main thread.
struct FrameClock {
    Seconds time{0};          // game time since the engine started
    Seconds unscaledTime{0};  // real time the frames have been given
    Seconds delta{0};         // game time of this frame (the fixed step inside one)
    Seconds unscaledDelta{0};
    Seconds fixedTime{0};  // game time reached by fixed steps
    float scale = 1;
    std::uint64_t frame = 0;
    bool inFixedStep = false;
};

namespace Time {

inline constexpr Seconds kFixedStep{0.02};
inline constexpr double kFramesPerSecond = 30;

/// The clocks of the running engine.
const FrameClock& Clock();
inline Seconds Now() {
    return Clock().time;
}
inline Seconds Unscaled() {
    return Clock().unscaledTime;
}
inline Seconds Delta() {
    return Clock().delta;
}
inline Seconds UnscaledDelta() {
    return Clock().unscaledDelta;
}
/// Seconds as a float, for the arithmetic of motions.
inline float DeltaSeconds() {
    return static_cast<float>(Clock().delta.count());
}
inline std::uint64_t Frame() {
    return Clock().frame;
}
inline float Scale() {
    return Clock().scale;
}
void SetScale(float scale);

}  // namespace Time

}  // namespace sr
