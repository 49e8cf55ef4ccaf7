#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace sr {

/// The scene's one tooltip manager: information bubbles shown one at a time that go at the next tap, after their
/// timeout, or at a drop of the connection. A timeout of 0.1 s or less keeps the bubble until the next tap.
class Tooltips : public Component {
public:
    static Tooltips* Instance;

    void Show(Component& tooltip, Seconds timeout);
    void Hide(Component& tooltip);
    void Clean();
    [[nodiscard]] std::size_t Count() const { return _tooltips.size(); }

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    std::vector<Ref<Component>> _tooltips;
};

/// Lets any node show itself as a tooltip: through its UI element, else a button it carries or is given.
class TooltipsUtil {
public:
    static void Tooltip(Component& component, Seconds timeout);
    static void Tooltip(Node& node, Seconds timeout);
};

}  // namespace sr
