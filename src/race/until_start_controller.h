#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace sr {

class Label;
class Node;

/// The bubble over the attack screen's engine choice that tells why the engine cannot be raided yet: the time until
/// the next race starts, or, below the room that opens racing, that room. The attack screen asks for it when the
/// engine is tapped and takes it away when a part is chosen.
class UntilStartController : public Component {
public:
    static UntilStartController* Instance;

    // Set by the scene.
    Ref<Node> _timer;
    Ref<Label> _timerText;
    Ref<Label> _untilText;
    Ref<Label> _nextSailraceText;

    void UntilStartBubble();
    void Show();
    void Hide();

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace sr
