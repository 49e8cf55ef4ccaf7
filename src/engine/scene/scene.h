#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/event.h"
#include "base/reactive.h"
#include "engine/scene/node.h"

namespace sr {

class Engine;

/// A tree of nodes built by one builder function. A scene is built whole while inactive (no hook runs), then
/// activated: the creation hooks of its active nodes run in tree order, and the start hooks before the next frame.
class Scene {
public:
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    [[nodiscard]] const std::string& Name() const { return _name; }
    [[nodiscard]] bool Active() const { return _active; }
    [[nodiscard]] Engine& GetEngine() const { return *_engine; }

    Node& AddRoot(std::string name);
    [[nodiscard]] std::span<const std::unique_ptr<Node>> Roots() const { return _roots; }
    /// A node by path from a root's name ("Canvas/Slot/SpinButton"), or null.
    [[nodiscard]] Node* Find(std::string_view path) const;
    /// The first node of that name anywhere in the scene, inactive ones included.
    [[nodiscard]] Node* FindDeep(std::string_view name) const;

    /// Runs the creation hooks; the start hooks follow before the next frame.
    void Activate();

private:
    friend class Engine;
    friend class Node;
    Scene(Engine& engine, std::string name);

    Engine* _engine;
    std::string _name;
    bool _active = false;
    std::vector<std::unique_ptr<Node>> _roots;
};

/// Builds a scene's nodes and components; registered by name for loading.
using SceneBuilder = std::function<void(Scene&)>;

/// Registers a scene by name as the program starts, so that a scene file declares itself and no list of scenes
/// needs an edit: `const SceneRegistration kHomeShip{"HomeShip", BuildHomeShip};`. Programs link the scene
/// library whole, so that every such declaration is kept.
struct SceneRegistration {
    SceneRegistration(std::string name, SceneBuilder builder);
};

enum class LoadMode { Single, Additive };

/// The progress of one asynchronous scene load. The scene is built on the frame after the request (progress
/// 0.9) and activated on a later frame once activation is allowed (progress 1, then `Loaded`). A single load
/// unloads every other scene except the kept one when it activates.
class SceneLoad {
public:
    Reactive<float> progress{0.0f};
    Event<> loaded;

    [[nodiscard]] bool Done() const { return _done; }
    void AllowActivation(bool allow) { _allowActivation = allow; }
    /// The scene, once built.
    [[nodiscard]] Scene* GetScene() const { return _scene; }
    [[nodiscard]] const std::string& Name() const { return _name; }

private:
    friend class Engine;
    std::string _name;
    LoadMode _mode = LoadMode::Single;
    bool _allowActivation = true;
    bool _done = false;
    Scene* _scene = nullptr;
};

}  // namespace sr
