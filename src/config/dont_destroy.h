#pragma once

#include "engine/scene/component.h"

namespace sr {

/// Marks its node as the one persistent root of the run: the node leaves its parent and survives every scene load.
/// A second such node, made later in the same run, removes itself at once, so that a scene loaded twice never
/// doubles what lives across scenes.
class DontDestroy : public Component {
public:
    // Set by the scene: wake the node's direct children once it is kept.
    bool _activateChild = false;

    [[nodiscard]] static DontDestroy* Instance() { return _instance; }

protected:
    void OnCreate() override;
    /// Moves the node out only now: moving it while its scene still creates components would skip the ones after it.
    void OnStart() override;
    void OnDestroy() override;

private:
    static DontDestroy* _instance;
};

}  // namespace sr
