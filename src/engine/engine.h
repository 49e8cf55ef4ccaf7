#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/event.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "engine/scene/screen.h"
#include "engine/scene/time.h"
#include "engine/scene/timers.h"

namespace sr {

class Input;
class Tweens;
class UIElements;

/// The running engine: its scenes, clocks and schedulers, stepped once a frame by the app (or the test driver).
/// One engine exists at a time; `Engine::Current` finds it.
///
/// A `Step` steps the game clock (`Clock`), then runs, in this order: the pointer events fed since the last step,
/// the main thread's posted tasks and timers (`MainThread::RunDue`, where finished loads arrive), pending scene
/// loads, start hooks,
/// as many fixed steps (0.02 s of game time each) as are due with their routines, the frame hooks, delayed calls,
/// routines, tweens and UI animations, the late frame hooks, end-of-frame routine waits, and last the destruction
/// of what was destroyed during the frame. Everything runs on the main thread.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* TryCurrent();

    // --- Scenes ------------------------------------------------------------------------------------------------

    /// A new empty, inactive scene to build.
    Scene& NewScene(std::string name);
    /// The scene whose roots survive every scene load.
    [[nodiscard]] Scene& Kept() { return *_kept; }
    /// Moves `node` out of its parent into the kept scene as a root.
    void KeepAcrossLoads(Node& node);
    [[nodiscard]] std::span<const std::unique_ptr<Scene>> Scenes() const { return _scenes; }

    static void RegisterScene(std::string name, SceneBuilder builder);
    [[nodiscard]] static bool HasScene(std::string_view name);
    /// Builds the named scene on the next frame and activates it once allowed (see `SceneLoad`).
    std::shared_ptr<SceneLoad> LoadSceneAsync(std::string name, LoadMode mode = LoadMode::Single);
    Event<Scene*> sceneLoaded;

    /// A node by path across the active scenes, first segment a root's name.
    [[nodiscard]] Node* Find(std::string_view path) const;

    template <class T>
    [[nodiscard]] T* FindOfType(bool includeInactive = false) const {
        T* found = nullptr;
        ForEachComponent(includeInactive, [&found](Component& c) {
            if (!found) found = dynamic_cast<T*>(&c);
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> FindAllOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        ForEachComponent(includeInactive, [&out](Component& c) {
            if (auto* t = dynamic_cast<T*>(&c)) out.push_back(t);
            return true;
        });
        return out;
    }
    template <class T>
    [[nodiscard]] std::size_t CountOfType(bool includeInactive = false) const {
        return FindAllOfType<T>(includeInactive).size();
    }

    // --- Frames ------------------------------------------------------------------------------------------------

    /// Runs one frame that lasted `realDelta` of real time (0 is allowed).
    void Step(Seconds realDelta);
    [[nodiscard]] const FrameClock& Clock() const { return _clock; }
    /// The game clock's time scale (0 stops game time); takes effect from the next frame.
    void SetTimeScale(float scale);

    [[nodiscard]] Timers& GetTimers() { return _timers; }
    [[nodiscard]] Routines& GetRoutines() { return _routines; }
    [[nodiscard]] Tweens& GetTweens() { return *_tweens; }
    [[nodiscard]] Input& GetInput() { return *_input; }
    [[nodiscard]] UIElements& GetUIElements() { return *_uiElements; }
    [[nodiscard]] Screen& GetScreen() { return _screen; }
    [[nodiscard]] const Screen& GetScreen() const { return _screen; }
    /// Tells every placement that the canvas changed size.
    void SetWindowSize(Vec2 pixels);

    // --- The app -----------------------------------------------------------------------------------------------

    void SetFocus(bool focused);
    void SetPaused(bool paused);
    void RequestQuit();
    [[nodiscard]] bool QuitRequested() const { return _quitRequested; }
    Event<> quitRequested;

    [[nodiscard]] std::size_t NodeCount() const;

private:
    friend class Node;
    friend class Component;
    friend class Scene;

    // Life cycle, driven by the tree.
    void Activate(Scene& scene);
    void NodeActivityChanged(Node& node);
    void ComponentAdded(Component& component);
    void ComponentEnabledChanged(Component& component);
    void QueueDestroy(Node& node);
    void QueueDestroy(Component& component);
    void BeginBuild() { ++_building; }
    void EndBuild(Node& top);

    void CreateTree(Node& node);
    void TryCreate(Component& component);
    void UpdateLive(Component& component);
    void StartPending();
    void RunHook(Component& component, void (Component::*hook)(), const char* name);
    void RunFixedSteps();
    void ProcessLoads();
    void DestroyQueued();
    void DestroyNow(Node& node);
    void DestroyComponentNow(Component& component, bool hooks = true);
    void CompactLive();
    void UnloadNow(Scene& scene);
    void ForEachComponent(bool includeInactive, const std::function<bool(Component&)>& visit) const;

    FrameClock _clock;
    Seconds _fixedBacklog{0};
    Timers _timers;
    Routines _routines;
    Screen _screen;
    std::unique_ptr<Tweens> _tweens;
    std::unique_ptr<Input> _input;
    std::unique_ptr<UIElements> _uiElements;

    Scene* _kept = nullptr;
    std::vector<std::unique_ptr<Scene>> _scenes;  // in load order; the kept scene first
    std::vector<std::shared_ptr<SceneLoad>> _loads;

    std::vector<Component*> _live;  // created components in creation order; destroyed ones leave holes
    std::size_t _liveHoles = 0;
    std::vector<Component*> _starting;
    std::vector<Ref<Node>> _destroyNodes;
    std::vector<Ref<Component>> _destroyComponents;
    int _building = 0;
    bool _paused = false;
    bool _focused = true;
    bool _quitRequested = false;
};

}  // namespace sr
