#pragma once

#include <memory>
#include <string>

#include "base/reactive.h"
#include "engine/scene/component.h"
#include "protocol/sailrace.fwd.h"

namespace sr {

/// The sign-in window of a player who came through an invite link: it shows the inviter's name and avatar,
/// fetched from the sign-in service, and offers the social network, Apple and guest sign-ins.
class Welcome : public Component {
public:
    /// The inviter, for the scene's name label and avatar view; unchanged when the fetch fails.
    Reactive<std::string> InviterName{std::string()};
    Reactive<std::shared_ptr<Velmora::Protocol::Profile>> Inviter;

    void AuthFB();
    void AuthApple();
    void AuthGuest();

protected:
    void OnStart() override;

private:
    void Fetch(std::int64_t sender);
};

}  // namespace sr
