#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

namespace sr {

/// One tick is 100 ns; time stamps count ticks since 0001-01-01 00:00, the form the server and saved data use.
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
/// The tick count of 1970-01-01 00:00.
constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

/// Game time in seconds, as frames and timers count it.
using Seconds = std::chrono::duration<double>;

/// A calendar reading of a time stamp, for texts and day boundaries.
struct CivilTime {
    int year = 1;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int dayOfWeek = 1;  // 0 is Sunday
};

/// Where wall-clock time comes from. The system source reads the machine; tests and the driver put a settable
/// one in its place.
class TimeSource {
public:
    virtual ~TimeSource() = default;
    /// Ticks since year 1, UTC.
    [[nodiscard]] virtual std::int64_t UtcTicks() const = 0;
    /// Local time minus UTC at that moment.
    [[nodiscard]] virtual std::chrono::minutes UtcOffset(std::int64_t utcTicks) const = 0;
};

/// A wall clock that moves only when told to, with a fixed offset to local time.
class ManualTimeSource final : public TimeSource {
public:
    explicit ManualTimeSource(std::int64_t utcTicks = kUnixEpochTicks, std::chrono::minutes offset = {})
        : _ticks(utcTicks), _offset(offset) {}

    [[nodiscard]] std::int64_t UtcTicks() const override { return _ticks; }
    [[nodiscard]] std::chrono::minutes UtcOffset(std::int64_t) const override { return _offset; }

    void Set(std::int64_t utcTicks) { _ticks = utcTicks; }
    void SetOffset(std::chrono::minutes offset) { _offset = offset; }
    template <class Rep, class Period>
    void Advance(std::chrono::duration<Rep, Period> by) {
        _ticks += std::chrono::duration_cast<Ticks>(by).count();
    }

private:
    std::int64_t _ticks;
    std::chrono::minutes _offset;
};

/// The one place the game reads time from: wall clock (UTC and local) through a replaceable source, and game
/// time, which the frame loop steps. Game time runs at `TimeScale`; unscaled time follows the frames as they are.
/// Nothing else reads the system clock.
class Clock {
public:
    /// Puts `source` in place of the system clock; null brings the system clock back.
    static void SetSource(std::shared_ptr<TimeSource> source);
    /// Makes a settable source, puts it in place and returns it.
    static std::shared_ptr<ManualTimeSource> UseManual(std::int64_t utcTicks = kUnixEpochTicks);

    [[nodiscard]] static std::int64_t UtcNow();
    [[nodiscard]] static std::int64_t LocalNow();
    [[nodiscard]] static std::chrono::minutes UtcOffset();
    /// Seconds since 1970-01-01 UTC.
    [[nodiscard]] static std::int64_t UnixSeconds();

    /// Called once a frame by the frame loop with the real time the frame took.
    static void StepFrame(Seconds unscaledDelta);
    static void SetTimeScale(double scale);
    [[nodiscard]] static double TimeScale();

    /// Scaled game time since start, and the scaled length of the current frame (0 while the scale is 0).
    [[nodiscard]] static Seconds GameTime();
    [[nodiscard]] static Seconds DeltaTime();
    /// The same, unaffected by the time scale.
    [[nodiscard]] static Seconds UnscaledTime();
    [[nodiscard]] static Seconds UnscaledDeltaTime();
    /// Frames stepped since start.
    [[nodiscard]] static std::int64_t FrameCount();
};

/// Calendar reading of a tick count (no time zone: pass UTC or local ticks as needed).
[[nodiscard]] CivilTime ToCivil(std::int64_t ticks);
/// Ticks of a calendar time; out-of-range fields roll over as in ordinary date arithmetic.
[[nodiscard]] std::int64_t FromCivil(const CivilTime& time);
/// Ticks of the start of the day that `ticks` falls in.
[[nodiscard]] std::int64_t StartOfDay(std::int64_t ticks);

}  // namespace sr
