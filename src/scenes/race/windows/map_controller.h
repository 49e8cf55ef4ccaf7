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

class Image;
class Label;
class Node;

/// The race map: one location per league from the lowest up, the player's ship at the current league, the
/// distance and place bars of the running race, and a blocker while racing is not open yet. After a race it plays
/// the move to the new league and joins the next race.
class MapController : public Component {
public:
    static MapController* Instance;

    // Set by the scene.
    std::vector<Ref<Node>> _locations;  // by league number
    std::vector<Ref<Node>> _pins;       // the ship's marker at each location
    std::vector<Ref<Node>> _locks;      // the lock over leagues above the player's
    std::vector<float> _contentHeights;
    Ref<Node> _content;
    Ref<Image> _fillDistance;
    Ref<Label> _distance;
    Ref<Image> _fillPlace;
    Ref<Label> _place;
    std::vector<Ref<Image>> _shipImg;  // the ship at each location
    Ref<Node> mapBlocker;
    Ref<Label> mapBlockerText;

    void UpdateSailrace();
    void UpdateShipPosition();
    void SetDefaultValue();
    void PlayAnimationToNewLocation();
    /// The end of the move to the new league: the track comes back, and a moment later the next race is joined.
    void ChangeTownAnimationIsEnded();

protected:
    void OnStart() override;
    void OnDestroy() override;
    void OnFrame() override;

private:
    void CheckBlocker();
    void Play(int league, const std::string& state);
    /// Moves the content towards the current league's waters, as far as its ends let it: a tall window shows the
    /// neighbouring waters rather than empty sea past the first or the last.
    void PlaceContent();

    int _currentLeague = 0;
    std::vector<std::string> _states;
    float _pinTime = 0;
    float _contentY = 0;
    Subscription _pageWait;
};

}  // namespace sr
