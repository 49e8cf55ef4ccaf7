#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/event.h"
#include "engine/animation/curve.h"
#include "engine/scene/component.h"

namespace sr {

/// A property of a node that a clip drives. Colour channels drive the first drawable on the node.
enum class Channel {
    PositionX,
    PositionY,
    ScaleX,
    ScaleY,
    Rotation,
    Alpha,
    Active,
    SizeX,
    SizeY,
    ColorR,
    ColorG,
    ColorB,
    ColorA,
    Custom
};

/// One keyed curve of a clip on the node at `path` below the animator ("" for the animator's own node).
struct ClipTrack {
    std::string path;
    Channel channel = Channel::Alpha;
    Curve curve;
    /// For `Channel::Custom`: sets anything (a fill amount, a colour) from the curve's value.
    std::function<void(Node&, float)> set;
};

/// A moment of a clip that calls back into the scene's wiring with a name and an argument.
struct ClipEvent {
    float time = 0;
    std::string name;
    std::string text;
    int index = 0;
};

/// A keyed animation: curves on node properties and timed events. Times are seconds.
struct Clip {
    float length = 1;
    bool loop = false;
    std::vector<ClipTrack> tracks;
    std::vector<ClipEvent> events;
};

/// Plays clips as named states and moves between them on triggers, flags or the end of a clip.
/// A transition whose `from` is empty leaves any state. A trigger stays set until a transition uses it or it is
/// reset. Clip events fire once each time the play head passes them; a state that ends raises `stateEnded`.
/// Enabling the animator starts its first state again from its start.
class Animator : public Component {
public:
    struct Transition {
        std::string from;
        std::string to;
        std::string trigger;  // fires when this trigger is set (and consumes it)
        std::string flag;     // fires while this flag has `flagValue`
        bool flagValue = true;
        bool atEnd = false;  // fires when the clip of `from` has played to its end
    };

    void AddState(std::string name, Clip clip, std::string speedParameter = {});
    void AddTransition(Transition transition) { _transitions.push_back(std::move(transition)); }

    /// Plays `state` from its start (or from `normalizedTime` of it).
    void Play(std::string_view state, float normalizedTime = 0);
    [[nodiscard]] bool IsInState(std::string_view state) const { return _current == state; }
    [[nodiscard]] const std::string& CurrentState() const { return _current; }

    void SetTrigger(const std::string& name) { _triggers[name] = true; }
    void ResetTrigger(const std::string& name) { _triggers[name] = false; }
    void SetBool(const std::string& name, bool value) { _flags[name] = value; }
    [[nodiscard]] bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value) { _floats[name] = value; }
    [[nodiscard]] float GetFloat(const std::string& name) const;

    float speed = 1;
    bool unscaledTime = false;

    Event<ClipEvent> clipEvent;
    Event<std::string> stateEnded;

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    struct State {
        std::string name;
        Clip clip;
        std::string speedParameter;
    };
    const State* Find(std::string_view name) const;
    void Apply(const State& state, float time);
    void FireEvents(const State& state, float from, float to);
    bool TryTransitions();

    std::vector<State> _states;
    std::vector<Transition> _transitions;
    std::unordered_map<std::string, bool> _triggers;
    std::unordered_map<std::string, bool> _flags;
    std::unordered_map<std::string, float> _floats;
    std::string _current;
    float _time = 0;
    bool _ended = false;
};

}  // namespace sr
