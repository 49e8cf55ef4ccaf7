/*
 * Owns the root nodes of a scene and looks nodes up by path or name, handing activation and
 * registration by name to the engine.
 */
#include "engine/scene/scene.h"

#include "engine/engine.h"

namespace sr {

Scene::Scene(Engine& engine, std::string name) : _engine(&engine), _name(std::move(name)) {}

Scene::~Scene() = default;

Node& Scene::AddRoot(std::string name) {
    // Node's constructor is private and open to Scene as a friend, so make_unique could not call
    // it.
    _roots.push_back(std::unique_ptr<Node>(new Node(*this, nullptr, std::move(name))));
    return *_roots.back();
}

Node* Scene::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& root : _roots) {
        if (root->Name() != first) continue;
        if (slash == std::string_view::npos) return root.get();
        // For "Canvas/Slot" the root matches "Canvas" and is searched for "Slot"; on a miss, later
        // roots of the same name are tried.
        if (Node* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

Node* Scene::FindDeep(std::string_view name) const {
    for (const auto& root : _roots) {
        if (root->Name() == name) return root.get();
        if (Node* found = root->FindDeep(name)) return found;
    }
    return nullptr;
}

void Scene::Activate() {
    _engine->Activate(*this);
}

SceneRegistration::SceneRegistration(std::string name, SceneBuilder builder) {
    Engine::RegisterScene(std::move(name), std::move(builder));
}

}  // namespace sr
