#pragma once

#include <vector>

#include "base/event.h"
#include "engine/scene/ref.h"
#include "protocol/sailrace.pb.h"
#include "session/sailrace_handler.h"

namespace sr {

class Image;
class Label;
class UIElement;

namespace Protocol = Velmora::Protocol;

/// The toast that tells of a rival's raid while the player plays: whenever the news gain a raid not seen yet, it
/// names the raider and what happened (attacked, robbed, stopped by the shield) and waits behind the slot page's
/// popups. The news at start-up count as seen.
class AttackOnlineNotification : public SailraceHandler {
public:
    /// Executed once per noticed raid; the HUD refreshes its shields on it.
    static Command<> Attacked;

    // Set by the scene.
    Ref<Label> _eventText;
    Ref<UIElement> _uiElement;

    void Hide();

protected:
    void AfterStart() override;

private:
    void Watch(const std::vector<Protocol::NewsItem>& first);
    void ActivateAttackEffect(const std::vector<Protocol::NewsItem>& list, const Protocol::NewsItem& item);

    std::vector<Protocol::NewsItem> _oldNews;
    Subscription _prefsWait;
    Subscription _newsWait;
    bool _waiting = false;
    bool _watching = false;
};

}  // namespace sr
