#pragma once

#include <string>

#include "engine/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace sr::test {

/// A running engine with one scene being built; `Activate` runs the creation hooks of what was added.
struct FirstScene {
    Engine engine;
    Scene& scene = engine.NewScene("First");
    Node& root = scene.AddRoot("Root");

    template <class T>
    T& Add(const std::string& name) {
        return root.AddChild(name).Add<T>();
    }
    void Activate() { scene.Activate(); }
};

}  // namespace sr::test
