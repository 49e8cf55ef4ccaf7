#pragma once

#include <functional>
#include <memory>

#include "engine/scene/ref.h"
#include "protocol/sailrace.fwd.h"
#include "session/sailrace_handler.h"

namespace sr {

class Label;
class Node;
class UIAvatarFB;

namespace Protocol = Velmora::Protocol;

/// A player's card: money, name and picture, each drawn only when the scene gave it a place. With a bet label it
/// also tells what the current bet multiplies ("X2", after the line's word for a win), and hides that line at bet 1.
class ShowProfileController : public SailraceHandler {
public:
    // Set by the scene; each may stay empty.
    Ref<Label> _money;
    Ref<Label> _name;
    Ref<UIAvatarFB> _icon;
    Ref<Label> _bet;

    void ShowProfile(const std::shared_ptr<Protocol::Profile>& profile);

protected:
    void OnFrame() override;
};

/// The card of the next raid's target on the slot page and in the attack. A new target plays the change clip and
/// shows after it; while locked (a spin turns, a bomb falls) a new target is only remembered, and shows when the
/// card is unlocked again.
class ShowTarget : public ShowProfileController {
public:
    /// The change clip, played when another player becomes the target.
    std::function<void()> _animation;

    void AllowChangeTarget();
    void DontAllowChangeTarget();
    void HandleTarget(const std::shared_ptr<Protocol::Target>& target);

    [[nodiscard]] bool AvailableChangeTarget() const { return _availableChangeTarget; }
    [[nodiscard]] const std::shared_ptr<Protocol::Target>& CurrentTarget() const { return _curTarget; }

protected:
    void AfterStart() override;

private:
    void ShowCurrent();

    bool _availableChangeTarget = true;
    std::shared_ptr<Protocol::Target> _curTarget;
};

/// The small popup that a tap on the target's card opens: the target's picture and a way to the race page, where
/// the rivals sail.
class TargetHintPopup : public SailraceHandler {
public:
    static TargetHintPopup* Instance;

    // Set by the scene.
    Ref<Node> _window;
    Ref<UIAvatarFB> _icon;

    void Show();
    void Hide();
    void GoToRace();

protected:
    void Init() override;
    void Destroyed() override;

private:
    std::shared_ptr<Protocol::Target> _target;
};

}  // namespace sr
