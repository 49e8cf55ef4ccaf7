#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "base/reactive.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "protocol/sailrace.fwd.h"
#include "race/end_sailrace.h"
#include "session/sailrace_handler.h"

namespace sr {

class Image;
class Label;
class Node;
class UIElement;

/// The league change popup after a race that moved the player up or down.
class LeagueChangeController : public Component {
public:
    static LeagueChangeController* Instance;

    // Set by the scene.
    Ref<Label> _title;
    Ref<Label> _description;
    Ref<Image> _cup;
    Ref<Node> _up;
    Ref<Node> _down;
    Ref<UIElement> _element;

    void Show(const EndSailrace& record);
    /// Tells the player's friends of the new league.
    void ShareFact();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    int _newLeague = 0;
};

}  // namespace sr
