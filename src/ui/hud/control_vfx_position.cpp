/*
 * Plays a short star effect over a node whenever `BuildAnimationUnscaled` is executed. `Show`
 * takes an idle star from the pool or creates one, and `OnFrame` moves each flight until its 0.6
 * seconds are over, then hides the star for reuse and calls `_onStarShown`.
 */
#include "ui/hud/control_vfx_position.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/time.h"

namespace sr {

namespace {

constexpr Seconds kOnScreen{0.6};
constexpr float kGrowth = 0.35f;  // how much larger the star swells at the middle of its time

}  // namespace

Command<Ref<Node>> ControlVFXPosition::BuildAnimationUnscaled;

void ControlVFXPosition::OnStart() {
    BuildAnimationUnscaled.Subscribe(*this, [this](const Ref<Node>& point) { Show(point); });
}

void ControlVFXPosition::Show(const Ref<Node>& point) {
    Node* star = nullptr;
    for (const Ref<Node>& pooled : _pool) {
        // An inactive node marks a free star, so hiding it is what returns it to the pool.
        if (pooled && !pooled->ActiveSelf()) {
            star = pooled.TryGet();
            break;
        }
    }
    if (!star) {
        if (!_star) return;
        star = &GetNode().Instantiate(_star);
        _pool.emplace_back(*star);
    }
    Flight flight{Ref<Node>(*star), point, point ? point->WorldPosition() : star->WorldPosition(), Seconds{0}};
    Place(flight);
    star->SetActive(true);
    _flights.push_back(std::move(flight));
}

void ControlVFXPosition::Place(Flight& flight) {
    // Once the point is gone, the star stays at the last position stored.
    if (flight.point) flight.last = flight.point->WorldPosition();
    if (!flight.star) return;
    flight.star->SetWorldPosition(flight.last);
    const float t = static_cast<float>(flight.elapsed / kOnScreen);
    // Half a sine wave: scale 1 at the start, 1.35 at 0.3 seconds, 1 again at 0.6.
    flight.star->SetScale(1.0f + kGrowth * std::sin(std::numbers::pi_v<float> * std::clamp(t, 0.0f, 1.0f)));
}

void ControlVFXPosition::OnFrame() {
    if (_flights.empty()) return;
    const Seconds delta = Time::UnscaledDelta();
    std::vector<Flight> ended;
    for (Flight& flight : _flights) {
        flight.elapsed += delta;
        Place(flight);
        if (flight.elapsed >= kOnScreen) ended.push_back(flight);
    }
    // Finished flights are removed before the callbacks run, so a callback that calls `Show`
    // cannot disturb a loop over `_flights`.
    std::erase_if(_flights, [](const Flight& flight) { return flight.elapsed >= kOnScreen; });
    for (Flight& flight : ended) {
        if (flight.star) flight.star->SetActive(false);
        if (_onStarShown) _onStarShown();
    }
}

}  // namespace sr
