#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "base/reactive.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "protocol/sailrace.fwd.h"
#include "race/end_sailrace.h"
#include "session/sailrace_handler.h"

namespace sr {

class Label;
class Node;
class UIElement;

/// The race's small popups on the slot page, each leaving by itself after a few seconds or at a tap: the race going,
/// about to end or finished; a change of the player's place; and the sole lead, once per spell of leading.
class RacePopups : public Component {
public:
    // Set by the scene.
    Ref<UIElement> _race;
    Ref<Label> _raceTitle;
    Ref<Label> _raceTimer;
    Ref<UIElement> _place;
    Ref<Label> _placeText;
    Ref<Label> _placeDifference;
    Ref<Node> _up;
    Ref<Node> _down;
    Ref<UIElement> _leader;

    void ShowTimer();
    void TryShowPlace();
    void TryShowLeader();

protected:
    void OnStart() override;

private:
    void ShowRace(const std::string& key);
    void AutoHide(const Ref<UIElement>& element, const char* timer);

    int _currentPlace = 0;
    int _leaderPlace = 0;
    bool _leaderArmed = false;
    bool _leaderShown = false;
    Subscription _timeWait;
};

}  // namespace sr
