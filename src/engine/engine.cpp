/*
 * Runs the game's frames and the life cycle of scenes, nodes and components. Step drives a frame
 * from input and scene loads through starts, fixed steps and frame hooks to queued destruction. A
 * component enters _live in TryCreate, is switched on and off by UpdateLive, waits in _starting
 * for OnStart, and is taken out by DestroyComponentNow, which leaves a null in its slot. Hooks may
 * add to these lists while they are walked, so the loops go by index and skip nulls. Component
 * hooks run through Faults::Guard with a label saying whose hook it is.
 */
#include "engine/engine.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "base/clock.h"
#include "base/main_thread.h"
#include "engine/animation/tween.h"
#include "engine/input/input.h"
#include "engine/scene/fault.h"
#include "engine/ui/ui_element.h"

namespace sr {

namespace {

// A frame longer than this (a debugger stop, a dragged window) counts as this long, so that the fixed steps
// do not pile up.
constexpr Seconds kLongestFrame{0.25};
// Adding up steps in floating point drifts a little; without this slack a step due exactly at the
// frame's time could slip to the next frame.
constexpr double kStepSlack = 1e-9;

Engine* current = nullptr;

// A static inside a function exists from its first use, so scenes can be registered before there
// is an engine. The transparent comparison lets HasScene look up a string_view directly.
std::map<std::string, SceneBuilder, std::less<>>& Builders() {
    static std::map<std::string, SceneBuilder, std::less<>> builders;
    return builders;
}

}  // namespace

const FrameClock& Time::Clock() {
    return Engine::Current().Clock();
}

void Time::SetScale(float scale) {
    Engine::Current().SetTimeScale(scale);
}

// Input receives an engine still being built: _kept and current are not set until the body runs.
Engine::Engine()
    : _tweens(std::make_unique<Tweens>()),
      _input(std::make_unique<Input>(*this)),
      _uiElements(std::make_unique<UIElements>()) {
    // Throwing here leaves the running engine in place, since the destructor that clears current
    // does not run for a failed constructor.
    if (current) throw std::logic_error("only one engine may run at a time");
    current = this;
    _scenes.push_back(std::unique_ptr<Scene>(new Scene(*this, "Kept")));
    // The kept scene is the first in the list, is active from the start and is passed over when a
    // single load clears the others. Being first, it is also the last to go at shutdown.
    _kept = _scenes.back().get();
    _kept->_active = true;
    Clock::SetTimeScale(1);
}

Engine::~Engine() {
    // Destroy hooks still run at shutdown, newest scene first.
    while (!_scenes.empty()) {
        // The scene stays in the list while its hooks run and is removed only afterwards.
        UnloadNow(*_scenes.back());
        _scenes.pop_back();
    }
    _routines.StopAllRoutines();
    // Cleared after the hooks, which may still call Engine::Current.
    current = nullptr;
}

Engine& Engine::Current() {
    if (!current) throw std::logic_error("no engine is running");
    return *current;
}

Engine* Engine::TryCurrent() {
    return current;
}

// --- Scenes ------------------------------------------------------------------------------------------------------

Scene& Engine::NewScene(std::string name) {
    _scenes.push_back(std::unique_ptr<Scene>(new Scene(*this, std::move(name))));
    return *_scenes.back();
}

void Engine::KeepAcrossLoads(Node& node) {
    // Already a root of the kept scene, so there is nothing to move.
    if (&node.GetScene() == _kept && !node.Parent()) return;
    // Ownership passes through this local from the old parent or scene to the kept scene's roots.
    std::unique_ptr<Node> owned = node.TakeFromParent();
    node._parent = nullptr;
    // The scene must change before NodeActivityChanged below, whose checks read the active flag of
    // the node's scene. A node taken from a scene not yet active gets its components created
    // there.
    node.SetSceneRecursive(*_kept);
    _kept->_roots.push_back(std::move(owned));
    node.MarkDirty();
    // Without a parent only the node's own flag counts, so one that was off because of its parent
    // may now switch on.
    NodeActivityChanged(node);
}

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
    Builders()[std::move(name)] = std::move(builder);
}

bool Engine::HasScene(std::string_view name) {
    return Builders().contains(name);
}

// Only queues the request; ProcessLoads does the work. It takes at least two frames, one to build
// the scene and a later one to activate it.
std::shared_ptr<SceneLoad> Engine::LoadSceneAsync(std::string name, LoadMode mode) {
    auto load = std::make_shared<SceneLoad>();
    load->_name = std::move(name);
    load->_mode = mode;
    _loads.push_back(load);
    return load;
}

void Engine::ProcessLoads() {
    // Loads requested during this pass wait for the next frame.
    const std::size_t count = _loads.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy of the pointer, because a builder or handler may request another load and make
        // _loads reallocate.
        std::shared_ptr<SceneLoad> load = _loads[i];
        if (load->_done) continue;
        if (!load->_scene) {
            auto builder = Builders().find(load->_name);
            if (builder == Builders().end()) {
                Faults::Report("scene load", "no scene is called \"" + load->_name + "\"");
                // An unknown name ends the load without a scene, and the loaded handlers do not
                // run.
                load->_done = true;
                continue;
            }
            Scene& scene = NewScene(load->_name);
            load->_scene = &scene;
            Faults::Guard([&] { builder->second(scene); }, [&] { return "building scene " + load->_name; });
            // 0.9 means built and waiting for activation; 1 is set once the scene is active.
            load->progress.Set(0.9f);
            continue;
        }
        // The load stays queued and is looked at again each frame until activation is allowed.
        if (!load->_allowActivation) continue;
        if (load->_mode == LoadMode::Single) {
            // Goes backwards, so erasing a scene does not shift the ones still to be visited. The
            // others leave before the new scene is activated, so its OnCreate hooks do not meet
            // them.
            for (std::size_t s = _scenes.size(); s-- > 0;) {
                Scene* other = _scenes[s].get();
                if (other == _kept || other == load->_scene) continue;
                UnloadNow(*other);
                _scenes.erase(_scenes.begin() + static_cast<std::ptrdiff_t>(s));
            }
        }
        Activate(*load->_scene);
        // Marked as done before the handlers run, so that they see a finished load.
        load->_done = true;
        load->progress.Set(1.0f);
        Faults::Guard([&] { load->loaded.Raise(); }, [&] { return "loaded handler of scene " + load->_name; });
        Scene* scene = load->_scene;
        Faults::Guard([&] { sceneLoaded.Raise(scene); }, [&] { return "scene loaded handler of " + load->_name; });
    }
    std::erase_if(_loads, [](const auto& l) { return l->_done; });
}

// Takes the roots from the back until none is left; DestroyNow removes each from the scene, which
// is what ends the loop. The Scene object stays in _scenes, and the callers remove it.
void Engine::UnloadNow(Scene& scene) {
    while (!scene._roots.empty()) DestroyNow(*scene._roots.back());
    scene._active = false;
}

// Searches the scenes in list order, the kept one first, and passes over scenes that are not
// active yet.
Node* Engine::Find(std::string_view path) const {
    for (const auto& scene : _scenes)
        if (scene->_active)
            if (Node* found = scene->Find(path)) return found;
    return nullptr;
}

void Engine::ForEachComponent(bool includeInactive, const std::function<bool(Component&)>& visit) const {
    // Carries a false answer from visit across the remaining components, roots and scenes, since
    // the outer loops do not stop by themselves.
    bool going = true;
    for (const auto& scene : _scenes) {
        if (!scene->_active) continue;
        for (const auto& root : scene->_roots) {
            root->Walk([&](Node& node) {
                if (!going || (!includeInactive && !node.ActiveInHierarchy())) return false;
                for (const auto& c : node.Components())
                    if (going && !c->_destroyPending) going = visit(*c);
                return going;
            });
        }
    }
}

// Counts the nodes of inactive scenes as well, unlike Find and ForEachComponent.
std::size_t Engine::NodeCount() const {
    std::size_t count = 0;
    for (const auto& scene : _scenes)
        for (const auto& root : scene->_roots) root->Walk([&count](Node&) { return ++count, true; });
    return count;
}

// --- Life cycle --------------------------------------------------------------------------------------------------

void Engine::RunHook(Component& component, void (Component::*hook)(), const char* name) {
    Faults::Guard([&] { (component.*hook)(); }, [&] { return component.Describe() + "." + name; });
}

void Engine::Activate(Scene& scene) {
    if (scene._active) return;
    // Set before the components are created, because TryCreate turns away those in an inactive
    // scene.
    scene._active = true;
    // The size is read again each time, so roots added by an OnCreate hook are created too.
    for (std::size_t i = 0; i < scene._roots.size(); ++i) CreateTree(*scene._roots[i]);
}

// May run again over the same nodes, since TryCreate passes over components already created. Nodes
// that are off wait until NodeActivityChanged turns them on.
void Engine::CreateTree(Node& node) {
    node.Walk([this](Node& n) {
        if (!n.ActiveInHierarchy()) return false;
        for (std::size_t i = 0; i < n._components.size(); ++i) TryCreate(*n._components[i]);
        return true;
    });
}

void Engine::TryCreate(Component& component) {
    Node& node = component.GetNode();
    // Creation happens once, and not while a build is open, the scene or node is inactive, or
    // either the node or the component is being destroyed. A component turned away here gets
    // another chance from EndBuild, Activate or NodeActivityChanged.
    if (component._created || _building > 0 || !node.GetScene()._active || !node.ActiveInHierarchy() ||
        node._destroyPending || component._destroyPending)
        return;
    // Marked and listed before OnCreate runs, so a hook that leads back here does not create the
    // component twice.
    component._created = true;
    component._liveIndex = _live.size();
    _live.push_back(&component);
    RunHook(component, &Component::OnCreate, "OnCreate");
    UpdateLive(component);
}

void Engine::UpdateLive(Component& component) {
    // Compares what the component should be with what it is, so OnEnable and OnDisable run only on
    // a change and a repeated call runs no hook.
    const bool should = component._created && !component._destroyPending && component.ActiveAndEnabled() &&
                        component.GetNode().GetScene()._active;
    if (should && !component._running) {
        // Set before the hook: a component that disables itself in OnEnable comes back here, is
        // seen as running, and gets its OnDisable.
        component._running = true;
        // OnStart comes once in a lifetime, so enabling a component again does not queue it a
        // second time.
        if (!component._started && !component._startQueued) {
            component._startQueued = true;
            _starting.push_back(&component);
        }
        RunHook(component, &Component::OnEnable, "OnEnable");
    } else if (!should && component._running) {
        component._running = false;
        RunHook(component, &Component::OnDisable, "OnDisable");
    }
    // Routines stop when the node is off, but disabling just the component leaves them running.
    if (!component.GetNode().ActiveInHierarchy()) _routines.StopAll(component);
}

void Engine::NodeActivityChanged(Node& node) {
    node.Walk([this](Node& n) {
        // Uses the parent's value as just updated, so the walk must reach parents before their
        // children.
        n._activeInHierarchy = n._activeSelf && (!n._parent || n._parent->_activeInHierarchy);
        for (std::size_t i = 0; i < n._components.size(); ++i) {
            Component& c = *n._components[i];
            if (n._activeInHierarchy) TryCreate(c);
            // Has no effect on a component TryCreate has just created; it is needed for those that
            // existed before, and for nodes switching off.
            UpdateLive(c);
        }
        return true;
    });
}

void Engine::ComponentAdded(Component& component) {
    TryCreate(component);
}

void Engine::ComponentEnabledChanged(Component& component) {
    UpdateLive(component);
}

void Engine::EndBuild(Node& top) {
    // Builds can nest, and only the outermost one creates components: with two open, the first
    // call goes from 2 to 1 and returns, the second reaches 0 and goes on.
    if (--_building > 0) return;
    // A template may add components outside its own subtree too; create those after it, in the order added.
    CreateTree(top);
}

void Engine::StartPending() {
    // Components that an OnStart hook adds join the end of the queue and start in this same pass.
    for (std::size_t i = 0; i < _starting.size(); ++i) {
        Component* c = _starting[i];
        // Null where a component was destroyed while it waited.
        if (!c) continue;
        // Cleared even when the start is skipped below, so a component disabled before its start
        // is queued again once it is enabled.
        c->_startQueued = false;
        if (c->_started || !c->_running) continue;
        c->_started = true;
        RunHook(*c, &Component::OnStart, "OnStart");
    }
    _starting.clear();
}

// --- Destruction -------------------------------------------------------------------------------------------------

void Engine::QueueDestroy(Node& node) {
    // Kept as a Ref, because the node may be gone by the end of the frame, for instance along with
    // its parent.
    _destroyNodes.emplace_back(node);
}

void Engine::QueueDestroy(Component& component) {
    _destroyComponents.emplace_back(component);
}

void Engine::DestroyQueued() {
    std::vector<Ref<Node>> nodes;
    std::vector<Ref<Component>> components;
    // Destroy hooks may queue more, so this repeats until both queues stay empty. Swapping first
    // sends new requests to an empty queue instead of the vector being walked.
    while (!_destroyNodes.empty() || !_destroyComponents.empty()) {
        components.swap(_destroyComponents);
        for (auto& c : components)
            if (Component* target = c.TryGet()) DestroyComponentNow(*target);
        components.clear();
        nodes.swap(_destroyNodes);
        for (auto& n : nodes)
            if (Node* target = n.TryGet()) DestroyNow(*target);
        nodes.clear();
    }
}

// Goes over the subtree in stages: mark everything, then disable, then run OnDestroy, then detach
// from the engine. An OnDestroy hook can thus still reach the other components of the subtree.
void Engine::DestroyNow(Node& node) {
    std::vector<Node*> subtree;
    node.Walk([&subtree](Node& n) {
        // Marking the whole subtree before the first hook keeps TryCreate from creating anything
        // in it meanwhile.
        n._destroyPending = true;
        subtree.push_back(&n);
        return true;
    });
    for (Node* n : subtree)
        for (std::size_t i = 0; i < n->_components.size(); ++i) {
            Component& c = *n->_components[i];
            c._destroyPending = true;
            if (c._running) {
                c._running = false;
                RunHook(c, &Component::OnDisable, "OnDisable");
            }
        }
    for (Node* n : subtree)
        for (std::size_t i = 0; i < n->_components.size(); ++i) {
            Component& c = *n->_components[i];
            // A component that was never created gets no OnDestroy.
            if (c._created) RunHook(c, &Component::OnDestroy, "OnDestroy");
        }
    // Hooks may have added nodes or components below; everything still there goes now.
    node.Walk([this](Node& n) {
        // False because the hooks have run; it also leaves the component in the list, which this
        // loop is walking.
        for (const auto& c : n._components) DestroyComponentNow(*c, false);
        return true;
    });
    // Takes the node out of its parent or scene and frees it, with what it owns, when this
    // function returns.
    std::unique_ptr<Node> owned = node.TakeFromParent();
}

// With hooks it is the full end of a single component. Without them it only cuts the component's
// ties to the engine, for DestroyNow, which has run the hooks and frees the node itself.
void Engine::DestroyComponentNow(Component& component, bool hooks) {
    if (hooks) {
        component._destroyPending = true;
        if (component._running) {
            component._running = false;
            RunHook(component, &Component::OnDisable, "OnDisable");
        }
        if (component._created) RunHook(component, &Component::OnDestroy, "OnDestroy");
    }
    component._running = false;
    Faults::Guard([&] { component.EndAll(); }, [&] { return component.Describe() + " ending its bindings"; });
    _routines.StopAll(component);
    _timers.CancelAll(component);
    // A component that was never created has no slot in _live, so the slot is compared before it
    // is cleared.
    if (component._liveIndex < _live.size() && _live[component._liveIndex] == &component) {
        // Nulled rather than erased, so that loops over _live now running keep their place;
        // CompactLive closes the holes later.
        _live[component._liveIndex] = nullptr;
        ++_liveHoles;
    }
    component._liveIndex = static_cast<std::size_t>(-1);
    std::replace(_starting.begin(), _starting.end(), &component, static_cast<Component*>(nullptr));
    if (!hooks) return;
    auto& list = component._node->_components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
    // Must come last, as erasing the entry releases the component.
    if (it != list.end()) list.erase(it);
}

// --- Frames ------------------------------------------------------------------------------------------------------

void Engine::RunFixedSteps() {
    // Hooks in a fixed step read the step's own time and length from the clock, so the frame's
    // values are saved here and put back at the end.
    const Seconds frameTime = _clock.time;
    const Seconds frameDelta = _clock.delta;
    // Runs as many steps as fit and leaves the rest for later frames. If a step were 0.02 s, a
    // frame reaching 0.05 s from zero would run the steps at 0.02 and 0.04.
    while (_clock.fixedTime.count() + Time::kFixedStep.count() <= frameTime.count() + kStepSlack) {
        _clock.fixedTime += Time::kFixedStep;
        _clock.time = _clock.fixedTime;
        _clock.delta = Time::kFixedStep;
        _clock.inFixedStep = true;
        // Components created during the step are not visited; they have not had OnStart yet.
        const std::size_t count = _live.size();
        for (std::size_t i = 0; i < count; ++i) {
            Component* c = _live[i];
            if (c && c->_started && c->_running) RunHook(*c, &Component::OnFixedStep, "OnFixedStep");
        }
        _routines.RunFixedStep(_clock);
        _clock.inFixedStep = false;
    }
    _clock.time = frameTime;
    _clock.delta = frameDelta;
}

void Engine::Step(Seconds realDelta) {
    // A negative time counts as zero, so the clock does not run backwards.
    realDelta = std::clamp(realDelta, Seconds{0}, kLongestFrame);
    // Must come before the reads below, which take this frame's scale and deltas from Clock.
    Clock::StepFrame(realDelta);
    ++_clock.frame;
    _clock.scale = static_cast<float>(Clock::TimeScale());
    _clock.unscaledDelta = Clock::UnscaledDeltaTime();
    _clock.unscaledTime += _clock.unscaledDelta;
    _clock.delta = Clock::DeltaTime();
    _clock.time += _clock.delta;

    _input->Dispatch();
    Faults::Guard([] { MainThread::RunDue(); }, [] { return std::string("main-thread tasks"); });
    ProcessLoads();
    // Components made by input, tasks or loads start before the first fixed step; the second call
    // below starts those that the steps created, before OnFrame.
    StartPending();
    RunFixedSteps();
    StartPending();

    const std::size_t count = _live.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = _live[i];
        if (c && c->_started && c->_running) RunHook(*c, &Component::OnFrame, "OnFrame");
    }
    // Timers, routines and tweens run between OnFrame and OnLateFrame, so the late hooks see the
    // results of this frame.
    _timers.Run(_clock);
    _routines.RunFrame(_clock);
    _tweens->Run(_clock);
    for (std::size_t i = 0; i < _live.size(); ++i) {
        Component* c = _live[i];
        if (c && c->_started && c->_running) RunHook(*c, &Component::OnLateFrame, "OnLateFrame");
    }
    _routines.RunEndOfFrame(_clock);
    // Destruction waits until the hooks are done, so whatever was queued during the frame stays
    // usable until here.
    DestroyQueued();
    // Moves entries within _live, so it belongs here, where no loop of this frame is still walking
    // the list.
    CompactLive();
}

// Waits until at least a quarter of the slots are holes: of 100 slots, 24 holes are left alone and
// 25 are closed.
void Engine::CompactLive() {
    // Holes are closed now and then rather than at each destroy, so that a steady frame does no work for it.
    if (_liveHoles == 0 || _liveHoles * 4 < _live.size()) return;
    std::size_t to = 0;
    for (std::size_t from = 0; from < _live.size(); ++from) {
        if (!_live[from]) continue;
        // The stored index must follow the move, since DestroyComponentNow finds the slot by it.
        // The order of the components is kept.
        _live[from]->_liveIndex = to;
        _live[to++] = _live[from];
    }
    _live.resize(to);
    _liveHoles = 0;
}

void Engine::SetTimeScale(float scale) {
    Clock::SetTimeScale(scale);
    // Copied at once, so the new scale can be read within this frame; the frame's delta stays as
    // it was.
    _clock.scale = static_cast<float>(Clock::TimeScale());
}

void Engine::SetWindowSize(Vec2 pixels) {
    _screen.SetWindowSize(pixels);
    // Inactive scenes are marked as well, so one still loading does not keep a layout for the old
    // size.
    for (const auto& scene : _scenes)
        for (const auto& root : scene->_roots) root->MarkDirty();
}

// --- The app -----------------------------------------------------------------------------------------------------

void Engine::SetFocus(bool focused) {
    // Only a change reaches the components, so repeated reports of the same state are ignored.
    if (_focused == focused) return;
    _focused = focused;
    for (std::size_t i = 0; i < _live.size(); ++i)
        if (Component* c = _live[i]; c && c->_running)
            Faults::Guard([&] { c->OnFocus(focused); }, [&] { return c->Describe() + ".OnFocus"; });
}

void Engine::SetPaused(bool paused) {
    if (_paused == paused) return;
    _paused = paused;
    for (std::size_t i = 0; i < _live.size(); ++i)
        if (Component* c = _live[i]; c && c->_running)
            Faults::Guard([&] { c->OnPause(paused); }, [&] { return c->Describe() + ".OnPause"; });
}

void Engine::RequestQuit() {
    // Set before the handlers run, so they can already see the request. Nothing is shut down here.
    _quitRequested = true;
    Faults::Guard([&] { quitRequested.Raise(); }, [] { return std::string("quit handler"); });
}

}  // namespace sr
