#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace sr {

class Node;

/// The common ground of the race's tooltips: a panel that shows as a tooltip for a few seconds from what was tapped
/// and hides again. It hides itself before its first frame; a kind of tooltip adds its own set-up and tear-down.
class SailracePopup : public Component {
public:
    // Set by the scene.
    Ref<Node> _root;

    void Show();
    void Hide();
    [[nodiscard]] bool Shown() const;

protected:
    virtual void Init() {}
    // The engine's own Destroy removes a component, so the tear-down hook has a name of its own.
    virtual void Teardown() {}

    // Set-up waits for the start: the scene fills the fields after adding the component.
    void OnStart() final;
    void OnDestroy() final;
};

}  // namespace sr
