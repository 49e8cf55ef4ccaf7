/*
 * Runs a fill bar towards a target over several frames. SetField stores the target and puts the
 * images back on the settled amount; OnFrame then moves the substrate until it arrives. The
 * substrate's own fill amount is the running position, so no field holds it.
 */
#include "race/ui_sailrace_bar.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/image.h"

namespace sr {

namespace {

constexpr const char* kElement = "BarDistanceFill";
constexpr const char* kCategory = "Animation";

}  // namespace

void UISailraceBar::SetField(float value) {
    _enabled = true;
    _value = std::clamp(value, 0.0f, 1.0f);
    // A call during a run starts again from the old settled amount, since _fillOriginal changes
    // only on arrival.
    if (_fill) _fill->SetFillAmount(_fillOriginal);
    if (_fillSubstrate) _fillSubstrate->SetFillAmount(_fillOriginal);
    if (_fillSubstrateGlow) _fillSubstrateGlow->SetFillAmount(_fillOriginal);
    UIElements::Current().Show(kElement, kCategory);
}

void UISailraceBar::OnFrame() {
    if (!_enabled) return;
    // Without a substrate the target counts as reached, so the run ends on its first frame.
    const float current = _fillSubstrate ? _fillSubstrate->FillAmount() : _value;
    if (current == _value) {
        _fillOriginal = _value;
        _enabled = false;
        if (_fill) _fill->SetFillAmount(_fillOriginal);
        UIElements::Current().Hide(kElement, kCategory);
        return;
    }
    // At 2 and a frame of 0.02 s the step is 0.04: 0.30 to 0.50 takes about five frames, and the
    // cap below prevents overshooting.
    const float step = _duration * Time::DeltaSeconds();
    const float next = current < _value ? std::min(_value, current + step) : std::max(_value, current - step);
    if (_fillSubstrate) _fillSubstrate->SetFillAmount(next);
    if (_fillSubstrateGlow) _fillSubstrateGlow->SetFillAmount(next);
    PlaceMarks(next);
}

void UISailraceBar::PlaceMarks(float amount) {
    if (!_fill) return;
    const Node& fill = _fill->GetNode();
    // The marks share the main fill's parent: its left edge plus the substrate's share of its width.
    const float left = fill.AnchoredPosition().x - fill.Pivot().x * fill.Size().x;
    for (auto& mark : _markedPoint) {
        if (!mark) continue;
        mark->SetAnchoredPosition({left + amount * fill.Size().x, mark->AnchoredPosition().y});
    }
}

}  // namespace sr
