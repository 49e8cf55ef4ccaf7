/*
 * Runs a state machine whose states are clips, writing curve values into nodes below the animator.
 * Each frame OnFrame advances the play head, raises the events it passed, applies the tracks,
 * marks a finished clip and then tries transitions. Play moves the head and writes the new pose at
 * once. Event handlers may call Play in the middle of this, so the code compares the current
 * state's name after raising clip events and drops the rest of the old state's work.
 */
#include "engine/animation/animator.h"

#include <cmath>

#include "engine/scene/drawable.h"

namespace sr {

namespace {

// Transitions that lead into each other stop after this many in one frame.
constexpr int kMostTransitionsPerFrame = 8;

void Drive(Node& node, const ClipTrack& track, float value) {
    switch (track.channel) {
        case Channel::PositionX: node.SetAnchoredPosition({value, node.AnchoredPosition().y}); break;
        case Channel::PositionY: node.SetAnchoredPosition({node.AnchoredPosition().x, value}); break;
        case Channel::ScaleX: node.SetScale({value, node.Scale().y}); break;
        case Channel::ScaleY: node.SetScale({node.Scale().x, value}); break;
        case Channel::Rotation: node.SetRotation(value); break;
        case Channel::Alpha: node.SetAlpha(value); break;
        case Channel::Active: node.SetActive(value >= 0.5f); break;
        case Channel::SizeX: node.SetSize({value, node.Size().y}); break;
        case Channel::SizeY: node.SetSize({node.Size().x, value}); break;
        case Channel::ColorR:
        case Channel::ColorG:
        case Channel::ColorB:
        case Channel::ColorA:
            if (auto* drawable = node.Get<Drawable>()) {
                // The index is the channel's distance from ColorR, so the four colour channels
                // must stay adjacent in the enum in this order: ColorB is 2 and picks blue.
                float* channels[] = {&drawable->color.r, &drawable->color.g, &drawable->color.b, &drawable->color.a};
                *channels[static_cast<int>(track.channel) - static_cast<int>(Channel::ColorR)] = value;
            }
            break;
        case Channel::Custom:
            if (track.set) track.set(node, value);
            break;
    }
}

}  // namespace

void Animator::AddState(std::string name, Clip clip, std::string speedParameter) {
    _states.push_back({std::move(name), std::move(clip), std::move(speedParameter)});
    // The first state becomes current without being played, so its pose is not written until the
    // animator is enabled or gets a frame.
    if (_current.empty()) _current = _states.front().name;
}

// The first of several states with one name wins. The pointer goes into the state vector, so it
// must not be kept across AddState.
const Animator::State* Animator::Find(std::string_view name) const {
    for (const State& s : _states)
        if (s.name == name) return &s;
    return nullptr;
}

void Animator::Play(std::string_view state, float normalizedTime) {
    const State* s = Find(state);
    if (!s) return;
    _current = s->name;
    _time = normalizedTime * s->clip.length;
    _ended = false;
    Apply(*s, _time);
    // An event at the very start belongs to this play.
    if (_time == 0) FireEvents(*s, -1, 0);
}

bool Animator::GetBool(const std::string& name) const {
    auto it = _flags.find(name);
    return it != _flags.end() && it->second;
}

float Animator::GetFloat(const std::string& name) const {
    auto it = _floats.find(name);
    return it != _floats.end() ? it->second : 0;
}

void Animator::OnEnable() {
    if (!_states.empty()) Play(_states.front().name);
}

void Animator::Apply(const State& state, float time) {
    Node& self = GetNode();
    for (const ClipTrack& track : state.clip.tracks) {
        // A track whose node is not found is skipped, and the other tracks still run.
        Node* node = track.path.empty() ? &self : self.Find(track.path);
        if (node) Drive(*node, track, track.curve.Evaluate(time));
    }
}

void Animator::FireEvents(const State& state, float from, float to) {
    for (const ClipEvent& e : state.clip.events) {
        // The start is excluded and the end included, so an event at 0.5 fires in the step from
        // 0.4 to 0.5 and not again from 0.5 to 0.6. Passing -1 as the start lets an event at 0
        // fire.
        if (e.time > from && e.time <= to) {
            clipEvent.Raise(e);
            if (_current != state.name) return;  // a handler moved the animator on
        }
    }
}

// Takes the first transition, in the order added, whose condition holds. A trigger outranks a flag
// and a flag outranks the clip's end; the lower conditions are then not looked at.
bool Animator::TryTransitions() {
    for (const Transition& t : _transitions) {
        if (!t.from.empty() && t.from != _current) continue;
        // Without this, a transition from any state at clip end would restart its own target each
        // time that ended.
        if (t.to == _current && t.from.empty() && t.trigger.empty() && t.flag.empty()) continue;
        bool go = false;
        if (!t.trigger.empty()) {
            auto it = _triggers.find(t.trigger);
            go = it != _triggers.end() && it->second;
            if (go) it->second = false;
        } else if (!t.flag.empty()) {
            // A flag can stay set for many frames, so a transition into the state already playing
            // is refused; it would restart it every frame.
            go = GetBool(t.flag) == t.flagValue && _current != t.to;
        } else if (t.atEnd) {
            go = _ended;
        }
        if (go) {
            Play(t.to);
            return true;
        }
    }
    return false;
}

void Animator::OnFrame() {
    const State* state = Find(_current);
    if (!state) return;
    // A speed parameter that was never set reads as 0 and holds the state still.
    float rate = speed * (state->speedParameter.empty() ? 1.0f : GetFloat(state->speedParameter));
    const float dt = static_cast<float>((unscaledTime ? Time::UnscaledDelta() : Time::Delta()).count()) * rate;
    const float length = state->clip.length;
    const float before = _time;
    _time += dt;
    // With length 1, a step from 0.9 to 1.2 fires events up to 1, wraps to 0.2 and fires those
    // from 0 to 0.2. A zero length must stay out, as the wrapping loop would never end.
    if (state->clip.loop && length > 0) {
        FireEvents(*state, before, std::min(_time, length));
        while (_time >= length && _current == state->name) {
            _time -= length;
            FireEvents(*state, -1, _time);
        }
        if (_current != state->name) return;
    } else {
        if (_time >= length) _time = length;
        if (!_ended) FireEvents(*state, before, _time);
        // The handler's Play has already written the new pose, which the old clip must not
        // overwrite.
        if (_current != state->name) return;
    }
    Apply(*state, _time);
    if (!state->clip.loop && !_ended && _time >= length) {
        // Set before the event, so that a handler's Play can clear it for the state it starts.
        _ended = true;
        stateEnded.Raise(state->name);
    }
    // Two transitions that lead to each other on the same flag would otherwise keep this loop
    // running forever.
    for (int i = 0; i < kMostTransitionsPerFrame && TryTransitions(); ++i) {
    }
}

}  // namespace sr
