/*
 * Counts a label from an old number to a new one. StartAnimation stores the start and the signed
 * distance to the target, Restart stamps the time, and OnFrame then writes what ValueAt gives
 * until the duration has passed. Restart on its own replays the last count. A duration of zero or
 * less writes the end value at once.
 */
#include "ui/hud/ui_text_grossing.h"

#include <cmath>

#include "config/util_formating.h"
#include "engine/scene/time.h"
#include "engine/widgets/label.h"

namespace sr {

void UITextGrossing::OnCreate() {
    if (!text) text = GetNode().Get<Label>();
}

std::int64_t UITextGrossing::ValueAt(std::int64_t start, std::int64_t difference, Seconds elapsed, Seconds duration) {
    if (duration.count() <= 0 || elapsed >= duration) return start + difference;
    const long double t = std::max(0.0L, static_cast<long double>(elapsed.count() / duration.count()));
    // From 100 by 300, a quarter of the way in gives 100 + 75 = 175. A negative difference counts
    // down the same way.
    return start + static_cast<std::int64_t>(std::llround(t * static_cast<long double>(difference)));
}

void UITextGrossing::StartAnimation(std::int64_t value, std::int64_t oldValue, bool useFormatMoney, bool startFromZero,
                                    std::string sufix) {
    _useFormatMoney = useFormatMoney;
    _sufix = std::move(sufix);
    _startValue = startFromZero ? 0 : oldValue;
    _value = value - _startValue;
    Restart();
}

void UITextGrossing::Restart() {
    _startTime = Time::Now();
    _enable = true;
    if (duration.count() <= 0) {
        _enable = false;
        Write(_startValue + _value);
    }
}

void UITextGrossing::OnFrame() {
    if (!_enable) return;
    const Seconds elapsed = Time::Now() - _startTime;
    // The write below still runs on this last frame, and ValueAt then gives the exact end value.
    if (elapsed > duration) _enable = false;
    Write(ValueAt(_startValue, _value, elapsed, duration));
}

void UITextGrossing::Write(std::int64_t value) {
    if (!text) return;
    text->SetText((_useFormatMoney ? UtilFormating::GetMoneyString(value) : std::to_string(value)) + _sufix);
}

}  // namespace sr
