/*
 * Holds one state for the whole process: a replaceable wall-clock source and the game time that
 * StepFrame advances. Wall-clock reads take a copy of the source under the mutex and query it
 * after unlocking. The mutex guards only the source; the frame counters and the scale are read and
 * written without it. The calendar functions use no state and work on tick counts alone, rounding
 * days down so that times before year 1 work too.
 */
#include "base/clock.h"

#include <ctime>
#include <mutex>

namespace sr {
namespace {

constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kTicksPerDay = kTicksPerSecond * 86'400;

class SystemTimeSource final : public TimeSource {
public:
    [[nodiscard]] std::int64_t UtcTicks() const override {
        const auto since = std::chrono::system_clock::now().time_since_epoch();
        return kUnixEpochTicks + std::chrono::duration_cast<Ticks>(since).count();
    }
    [[nodiscard]] std::chrono::minutes UtcOffset(std::int64_t utcTicks) const override {
        const std::time_t unix = static_cast<std::time_t>((utcTicks - kUnixEpochTicks) / kTicksPerSecond);
        std::tm local{};
        // localtime_r fills the caller's own buffer, so threads don't share a result.
        localtime_r(&unix, &local);
        // tm_gmtoff is in seconds east of UTC, with daylight saving included: 7200 gives 120
        // minutes.
        return std::chrono::minutes(local.tm_gmtoff / 60);
    }
};

struct ClockState {
    std::mutex mutex;  // the source may be read from socket and HTTP threads
    std::shared_ptr<TimeSource> source = std::make_shared<SystemTimeSource>();
    double scale = 1.0;
    Seconds gameTime{};
    Seconds delta{};
    Seconds unscaledTime{};
    Seconds unscaledDelta{};
    std::int64_t frames = 0;
};

ClockState& State() {
    // Built on first use, so code that runs during static initialisation can already read the
    // clock.
    static ClockState state;
    return state;
}

std::shared_ptr<TimeSource> Source() {
    std::lock_guard lock(State().mutex);
    // The returned copy keeps the source alive for the caller even if SetSource replaces it
    // meanwhile.
    return State().source;
}

// Days from 1970-01-01 to a civil date and back, proleptic Gregorian (H. Hinnant's algorithms).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era is 400 years, or 146097 days. For 1970-01-01 the era is 4 and doe is 135080, so
    // 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

}  // namespace

void Clock::SetSource(std::shared_ptr<TimeSource> source) {
    std::lock_guard lock(State().mutex);
    State().source = source ? std::move(source) : std::make_shared<SystemTimeSource>();
}

std::shared_ptr<ManualTimeSource> Clock::UseManual(std::int64_t utcTicks) {
    auto manual = std::make_shared<ManualTimeSource>(utcTicks);
    SetSource(manual);
    return manual;
}

std::int64_t Clock::UtcNow() {
    return Source()->UtcTicks();
}

std::chrono::minutes Clock::UtcOffset() {
    auto source = Source();
    return source->UtcOffset(source->UtcTicks());
}

std::int64_t Clock::LocalNow() {
    // One source and one reading serve both steps, so the offset belongs to the very moment it is
    // added to.
    auto source = Source();
    const std::int64_t utc = source->UtcTicks();
    return utc + std::chrono::duration_cast<Ticks>(source->UtcOffset(utc)).count();
}

std::int64_t Clock::UnixSeconds() {
    return (UtcNow() - kUnixEpochTicks) / kTicksPerSecond;
}

void Clock::StepFrame(Seconds unscaledDelta) {
    auto& s = State();
    // A negative step counts as zero, so game time never runs backwards.
    if (unscaledDelta < Seconds::zero()) unscaledDelta = Seconds::zero();
    s.unscaledDelta = unscaledDelta;
    s.unscaledTime += unscaledDelta;
    // The scale is applied here, so a change takes effect with the next step and leaves the time
    // already counted alone.
    s.delta = unscaledDelta * s.scale;
    s.gameTime += s.delta;
    ++s.frames;
}

void Clock::SetTimeScale(double scale) {
    State().scale = scale < 0 ? 0 : scale;
}

double Clock::TimeScale() {
    return State().scale;
}

Seconds Clock::GameTime() {
    return State().gameTime;
}

Seconds Clock::DeltaTime() {
    return State().delta;
}

Seconds Clock::UnscaledTime() {
    return State().unscaledTime;
}

Seconds Clock::UnscaledDeltaTime() {
    return State().unscaledDelta;
}

std::int64_t Clock::FrameCount() {
    return State().frames;
}

CivilTime ToCivil(std::int64_t ticks) {
    std::int64_t days = ticks / kTicksPerDay;
    std::int64_t rest = ticks % kTicksPerDay;
    // Division rounds towards zero, so tick -1 first gives day 0 and rest -1; this turns it into
    // the last tick of day -1.
    if (rest < 0) {
        rest += kTicksPerDay;
        --days;
    }
    // Day 0 of the tick count is 0001-01-01; shift to the 1970 epoch of the algorithm.
    const std::int64_t z = days - kUnixEpochTicks / kTicksPerDay + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    CivilTime t;
    t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February close a year that began in March, so they belong to the next calendar
    // year.
    t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2));
    const std::int64_t seconds = rest / kTicksPerSecond;
    t.hour = static_cast<int>(seconds / 3600);
    t.minute = static_cast<int>(seconds / 60 % 60);
    t.second = static_cast<int>(seconds % 60);
    const std::int64_t unixDays = days - kUnixEpochTicks / kTicksPerDay;
    // 11 is 4 for Thursday plus 7 to keep the sum positive: day -1 gives 10 % 7 = 3, a Wednesday.
    t.dayOfWeek = static_cast<int>(((unixDays % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    return t;
}

std::int64_t FromCivil(const CivilTime& time) {
    // Months outside 1..12 roll into years first, so the day count stays defined.
    std::int64_t year = time.year;
    std::int64_t month0 = time.month - 1;
    // Month 0 becomes December of the year before, and month 14 February of the next.
    year += month0 >= 0 ? month0 / 12 : (month0 - 11) / 12;
    month0 = ((month0 % 12) + 12) % 12;
    // Days are added to the first of the month, so day 0 is the last day of the month before and
    // 31 April is 1 May.
    const std::int64_t unixDays = DaysFromCivil(year, static_cast<int>(month0 + 1), 1) + (time.day - 1);
    const std::int64_t days = unixDays + kUnixEpochTicks / kTicksPerDay;
    // The sum may be negative or longer than a day and simply moves the result. Widening first
    // keeps large hours from overflowing an int.
    const std::int64_t seconds = std::int64_t{time.hour} * 3600 + std::int64_t{time.minute} * 60 + time.second;
    return days * kTicksPerDay + seconds * kTicksPerSecond;
}

std::int64_t StartOfDay(std::int64_t ticks) {
    std::int64_t days = ticks / kTicksPerDay;
    // Without this step a time before year 1 would round up to the following midnight.
    if (ticks % kTicksPerDay < 0) --days;
    return days * kTicksPerDay;
}

}  // namespace sr
