#pragma once

#include <functional>
#include <vector>

#include "base/event.h"
#include "engine/scene/component.h"

namespace sr {

/// The star of a built upgrade: it stands over the built piece on the screen for a moment, following it as the
/// camera moves, and then hands over to the header's star pop-up. Several stars can be under way at once, each
/// from a pool under this component's node, which spans the whole canvas.
class ControlVFXPosition : public Component {
public:
    // Set by the scene.
    Template _star;
    /// Executed as each star ends its time on the screen.
    std::function<void()> _onStarShown;

    /// A piece was built at this node: show a star over it.
    static Command<Ref<Node>> BuildAnimationUnscaled;

    void Show(const Ref<Node>& point);
    [[nodiscard]] std::size_t Flying() const { return _flights.size(); }

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    struct Flight {
        Ref<Node> star;
        Ref<Node> point;
        Vec2 last;  // where the point was last seen: it may be gone before the star ends
        Seconds elapsed{0};
    };

    void Place(Flight& flight);

    std::vector<Ref<Node>> _pool;
    std::vector<Flight> _flights;
};

}  // namespace sr
