/*
 * Plays chains of timed steps on a node or for an owner. Animate registers a shared state with
 * Tweens, the builder methods append steps to it, and Run then calls Advance on each chain once a
 * frame. Advance works on one group at a time, a step plus those joined to it by With, reading
 * start values in Begin and writing eased values in Apply. Every copy of a Tween shares the one
 * state, so stopping any copy stops the chain; Run removes stopped chains at the end of its pass.
 */
#include "engine/animation/tween.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/engine.h"
#include "engine/scene/fault.h"
#include "engine/scene/node.h"

namespace sr {

namespace tween_detail {

enum class StepKind { Move, MoveBy, Scale, Rotate, Alpha, Value, Wait, Call };

// One entry of a chain. Vector kinds use `from` and `to`, scalar kinds `fromValue` and `toValue`;
// `begun` and `finished` are cleared for each new run of a loop.
struct Step {
    StepKind kind = StepKind::Wait;
    Vec2 from{}, to{};
    Vec2 by{};  // a relative move's offset: each run of a loop goes by it again from where the node then is
    float fromValue = 0, toValue = 0;
    Seconds duration{0};
    sr::Ease ease = sr::Ease::Linear;
    std::optional<sr::Curve> curve;
    std::function<void(float)> set;
    std::function<void()> call;
    bool withPrevious = false;
    bool begun = false;
    bool finished = false;
};

}  // namespace tween_detail

using namespace tween_detail;

// Shared by the Tween handles and the registry. `hasNode` tells which of `node` and `ownerAlive`
// decides the chain's life, and `elapsed` counts from the start of the running group, not of the
// chain.
struct Tween::State {
    Ref<Node> node;
    bool hasNode = false;
    std::weak_ptr<const bool> ownerAlive;
    std::vector<Step> steps;
    std::size_t group = 0;  // first step of the running group
    Seconds elapsed{0};
    int loops = 1;
    bool unscaled = false;
    bool stopped = false;
    bool pendingWith = false;
    std::function<void()> done;

    void Add(Step step) {
        // The exchange comes first so that the flag is used up even when there is no earlier step
        // to join. The first step therefore always opens a group.
        step.withPrevious = std::exchange(pendingWith, false) && !steps.empty();
        steps.push_back(std::move(step));
    }

    // An owner counts as gone when its flag has been freed or has turned false.
    [[nodiscard]] bool TargetGone() const {
        if (hasNode) return !node.Alive();
        auto alive = ownerAlive.lock();
        return !alive || !*alive;
    }
    // Index one past the running group: with steps A, B joined to A, and C, a group at 0 ends at
    // 2.
    [[nodiscard]] std::size_t GroupEnd() const {
        std::size_t end = group + 1;
        while (end < steps.size() && steps[end].withPrevious) ++end;
        return end;
    }
};

namespace {

// Reads the start from the node as it is now, so a step carries on from wherever the one before
// left it. Value steps keep the start they were given.
void Begin(Step& step, Node* node) {
    step.begun = true;
    if (!node) return;
    switch (step.kind) {
        case StepKind::Move: step.from = node->AnchoredPosition(); break;
        case StepKind::MoveBy:
            step.from = node->AnchoredPosition();
            // Worked out anew on each run: an offset of 10 looped twice from 0 goes to 10, then to
            // 20.
            step.to = step.from + step.by;
            break;
        case StepKind::Scale: step.from = node->Scale(); break;
        case StepKind::Rotate: step.fromValue = node->Rotation(); break;
        case StepKind::Alpha: step.fromValue = node->Alpha(); break;
        default: break;
    }
}

void Apply(Step& step, Node* node, float u) {
    // A custom curve wins over the named ease when both are set.
    const float k = step.curve ? step.curve->Evaluate(u) : Evaluate(step.ease, u);
    switch (step.kind) {
        case StepKind::Move:
        case StepKind::MoveBy:
            if (node) node->SetAnchoredPosition(step.from + (step.to - step.from) * k);
            break;
        case StepKind::Scale:
            if (node) node->SetScale(step.from + (step.to - step.from) * k);
            break;
        case StepKind::Rotate:
            if (node) node->SetRotation(step.fromValue + (step.toValue - step.fromValue) * k);
            break;
        case StepKind::Alpha:
            if (node) node->SetAlpha(step.fromValue + (step.toValue - step.fromValue) * k);
            break;
        case StepKind::Value:
            if (step.set) step.set(step.fromValue + (step.toValue - step.fromValue) * k);
            break;
        case StepKind::Call:
            if (u >= 1 && step.call) step.call();
            break;
        case StepKind::Wait: break;
    }
}

// Advances the chain by `dt`; returns true when it ended by itself.
bool Advance(Tween::State& s, Seconds dt) {
    while (!s.stopped && s.group < s.steps.size()) {
        // Checked again for each group, because a callback in the last one may have ended the
        // target.
        if (s.TargetGone()) {
            s.stopped = true;
            return false;
        }
        Node* node = s.hasNode ? s.node.TryGet() : nullptr;
        const std::size_t end = s.GroupEnd();
        s.elapsed += dt;
        // The step's time counts once; later groups get only what is left over below.
        dt = Seconds{0};
        Seconds longest{0};
        bool allDone = true;
        for (std::size_t i = s.group; i < end && !s.stopped; ++i) {
            Step& step = s.steps[i];
            // Comes before the finished check, so a step that ended on an earlier frame still
            // counts towards the group's length.
            longest = std::max(longest, step.duration);
            if (step.finished) continue;
            if (!step.begun) Begin(step, node);
            // A step without duration, such as a Call, is complete at once, and the division by
            // zero is avoided.
            const float u = step.duration.count() <= 0 ? 1.0f : static_cast<float>(s.elapsed / step.duration);
            Apply(step, node, std::min(u, 1.0f));
            if (u >= 1)
                step.finished = true;
            else
                allDone = false;
        }
        if (!allDone || s.stopped) return false;
        // The time left over goes to the next group.
        dt = s.elapsed - longest;
        // For a 0.15 s group at 0.2 s, 0.05 s is carried on, so the chain's timing does not depend
        // on the frame rate.
        s.elapsed = Seconds{0};
        s.group = end;
        // A negative count repeats without being counted down. With 3 the count falls to 2 and 1,
        // each starting another run, and at 0 the chain ends.
        if (s.group >= s.steps.size() && (s.loops < 0 || --s.loops > 0)) {
            s.group = 0;
            for (Step& step : s.steps) step.begun = step.finished = false;
            // With no time left over, the new run begins on the next frame.
            if (dt <= Seconds{0}) return false;
        }
    }
    return !s.stopped;
}

Tweens& Registry() {
    return Engine::Current().GetTweens();
}

}  // namespace

// Only the target is stored; Begin fills in the start. Like the other builder methods this needs a
// chain from Animate or Tweens, since a default-made Tween has no state.
Tween& Tween::Move(Vec2 anchoredPosition, Seconds duration) {
    Step step;
    step.kind = StepKind::Move;
    step.to = anchoredPosition;
    step.duration = duration;
    _state->Add(std::move(step));
    return *this;
}

Tween& Tween::MoveBy(Vec2 offset, Seconds duration) {
    Step step;
    step.kind = StepKind::MoveBy;
    step.by = offset;
    step.duration = duration;
    _state->Add(std::move(step));
    return *this;
}

Tween& Tween::Scale(Vec2 scale, Seconds duration) {
    Step step;
    step.kind = StepKind::Scale;
    step.to = scale;
    step.duration = duration;
    _state->Add(std::move(step));
    return *this;
}

Tween& Tween::Rotate(float degrees, Seconds duration) {
    Step step;
    step.kind = StepKind::Rotate;
    step.toValue = degrees;
    step.duration = duration;
    _state->Add(std::move(step));
    return *this;
}

Tween& Tween::Alpha(float alpha, Seconds duration) {
    Step step;
    step.kind = StepKind::Alpha;
    step.toValue = alpha;
    step.duration = duration;
    _state->Add(std::move(step));
    return *this;
}

Tween& Tween::Value(float from, float to, Seconds duration, std::function<void(float)> set) {
    Step step;
    step.kind = StepKind::Value;
    step.fromValue = from;
    step.toValue = to;
    step.duration = duration;
    step.set = std::move(set);
    _state->Add(std::move(step));
    return *this;
}

// Relies on Step's default kind, Wait.
Tween& Tween::Wait(Seconds duration) {
    Step step;
    step.duration = duration;
    _state->Add(std::move(step));
    return *this;
}

Tween& Tween::Call(std::function<void()> call) {
    Step step;
    step.kind = StepKind::Call;
    step.call = std::move(call);
    _state->Add(std::move(step));
    return *this;
}

// Changes only the step added last and does nothing on an empty chain, so it must follow its step.
Tween& Tween::Ease(sr::Ease ease) {
    if (!_state->steps.empty()) _state->steps.back().ease = ease;
    return *this;
}

Tween& Tween::Curve(sr::Curve curve) {
    if (!_state->steps.empty()) _state->steps.back().curve = std::move(curve);
    return *this;
}

Tween& Tween::With() {
    _state->pendingWith = true;
    return *this;
}

Tween& Tween::Loop(int times) {
    _state->loops = times;
    return *this;
}

Tween& Tween::Unscaled() {
    _state->unscaled = true;
    return *this;
}

Tween& Tween::Then(std::function<void()> done) {
    _state->done = std::move(done);
    return *this;
}

// Does nothing on a default-made or already stopped chain. If the target is gone, `complete` is
// ignored and the completion callback does not run.
void Tween::Stop(bool complete) {
    if (!_state || _state->stopped) return;
    if (complete && !_state->TargetGone()) {
        // One run is enough to reach the end; an endless loop would otherwise never finish here.
        _state->loops = 1;
        Faults::Guard([&] { Advance(*_state, Seconds{1e9}); }, [] { return std::string("tween"); });
        auto done = std::move(_state->done);
        // Set before the callback, which then sees the chain as no longer running.
        _state->stopped = true;
        if (done) Faults::Guard(done, [] { return std::string("tween completion"); });
        return;
    }
    _state->stopped = true;
}

bool Tween::Running() const {
    return _state && !_state->stopped && _state->group < _state->steps.size();
}

Tween Animate(Node& node) {
    return Registry().On(node);
}

Tween Animate(Owner& owner) {
    return Registry().On(owner);
}

void StopTweens(Node& node, bool complete) {
    Registry().Stop(node, complete);
}

Tweens::~Tweens() = default;

// The chain is registered while still empty, and an empty chain ends at the next Run, so its steps
// must be added before then.
Tween Tweens::On(Node& node) {
    auto state = std::make_shared<Tween::State>();
    state->node = node;
    state->hasNode = true;
    _running.push_back(state);
    return Tween(state);
}

Tween Tweens::On(Owner& owner) {
    auto state = std::make_shared<Tween::State>();
    state->ownerAlive = owner.AliveFlag();
    _running.push_back(state);
    return Tween(state);
}

void Tweens::Stop(const Node& node, bool complete) {
    // Goes by index and holds its own pointer, because completion callbacks may start chains and
    // make the vector grow.
    for (std::size_t i = 0; i < _running.size(); ++i) {
        auto state = _running[i];
        if (state->hasNode && state->node.TryGet() == &node) Tween(state).Stop(complete);
    }
}

std::size_t Tweens::Count() const {
    return static_cast<std::size_t>(
        std::count_if(_running.begin(), _running.end(), [](const auto& s) { return !s->stopped; }));
}

void Tweens::Run(const FrameClock& clock) {
    // Chains started during the pass begin on the next frame.
    _pass.assign(_running.begin(), _running.end());
    for (auto& state : _pass) {
        if (state->stopped) continue;
        bool ended = false;
        Faults::Guard([&] { ended = Advance(*state, state->unscaled ? clock.unscaledDelta : clock.delta); },
                      [] { return std::string("tween"); });
        if (!ended) continue;
        // Marks the chain for removal below, and before its callback, so that a Stop from inside
        // the callback does nothing.
        state->stopped = true;
        if (auto done = std::move(state->done)) Faults::Guard(done, [] { return std::string("tween completion"); });
    }
    _pass.clear();
    std::erase_if(_running, [](const auto& s) { return s->stopped; });
}

}  // namespace sr
