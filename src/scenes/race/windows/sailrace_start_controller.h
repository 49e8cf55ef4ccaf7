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

class Label;
class Node;
class UIElement;

/// The window that tells of a new race when the race page next opens, once per race on this device and never in a
/// tutorial: first the time to the finish, then, after Next, what the places win; Go closes it.
class SailraceStartController : public SailraceHandler {
public:
    // Set by the scene.
    Ref<UIElement> _element;
    Ref<Node> _part1;
    Ref<Node> _part2;
    Ref<Node> _timer;
    Ref<Label> _timerText;

    void Show();
    void Ok();
    void Go();

protected:
    void Init() override;

private:
    bool _pending = false;
};

}  // namespace sr
