#pragma once

#include <memory>
#include <string>

#include "base/event.h"
#include "base/reactive.h"
#include "engine/scene/component.h"
#include "net/channel.h"

namespace Corvex {

/// Binds to the joined channel whose external data is `ExternalData`, and tells the scene when that channel is
/// joined and left.
class ChannelHolder : public sr::Component {
public:
    // Set by the scene.
    std::string ExternalData;
    sr::Event<> OnJoin;
    sr::Event<> OnLeave;

    /// The bound channel, or none.
    sr::Reactive<std::shared_ptr<Corvex::Channel>> Channel{nullptr};

    /// Follows the client's joins and leaves for as long as the holder lives; the creation hook does this.
    void Create();

    void Join(const std::shared_ptr<Corvex::Channel>& channel);
    void Leave(const std::shared_ptr<Corvex::Channel>& channel);
    /// Asks to leave the bound channel; the server's leave frame completes it. Nothing while unbound.
    void Leave();

protected:
    void OnCreate() override { Create(); }
};

}  // namespace Corvex
