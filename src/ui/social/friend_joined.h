#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "base/event.h"
#include "protocol/sailrace.fwd.h"
#include "session/sailrace_handler.h"

namespace sr {

class Label;
class UIAvatarFB;
class UIElement;

/// Shows, one at a time among the slot machine's popups, the invited friends who joined, each with the reward its
/// button claims. The next friend follows once the reward's chest has closed.
class FriendJoined : public SailraceHandler {
public:
    // Set by the scene.
    UIAvatarFB* _avatar = nullptr;
    Label* _name = nullptr;
    Label* _prizeCount = nullptr;
    UIElement* _ui = nullptr;
    /// The chest screen's closing signal, with the chest that closed.
    static inline Command<std::shared_ptr<Velmora::Protocol::Chest>>* ChestClosed = nullptr;

    void Claim();
    [[nodiscard]] std::size_t Waiting() const { return _list.size(); }

protected:
    void Init() override;
    void CompleteJoin() override;
    void Disconnect() override;

private:
    void Next();

    std::int64_t _current = 0;
    std::deque<std::int64_t> _list;
    Subscription _request;
};

}  // namespace sr
