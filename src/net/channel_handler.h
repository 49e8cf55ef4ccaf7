#pragma once

#include <memory>

#include "net/channel_holder.h"

namespace Corvex {

/// Base of a scene component that handles one channel's traffic: it follows a holder, binds to the holder's
/// channel and unbinds when it is left. Sending while unbound does nothing.
class ChannelHandler : public sr::Component {
public:
    ~ChannelHandler() override;

    /// Follows `holder`; with none the handler stays unbound. The start hook takes the holder on the same node,
    /// else the first in the loaded scenes.
    void Follow(ChannelHolder* holder);

    [[nodiscard]] const std::shared_ptr<Corvex::Channel>& Channel() const { return _channel; }

    void Send(const Bytes& bytes);
    void Send(int id, const Bytes& bytes);
    void Send(int message);
    template <class Message>
    requires requires(const Message& m) { m.SerializeAsString(); }
    void Send(int id, const Message& message) {
        if (_channel) _channel->Send(id, message);
    }

protected:
    void OnStart() override;

    virtual void OnJoin() {}
    virtual void OnLeave() {}
    virtual void OnHandleMessage(int /*messageId*/, const Bytes& /*data*/) {}
    virtual void OnResult(int /*request*/, int /*code*/, const Params& /*paramsData*/) {}

private:
    void Bind(const std::shared_ptr<Corvex::Channel>& channel);
    void Unbind();

    std::shared_ptr<Corvex::Channel> _channel;
    // Subscriptions to the bound channel: ended before binding another and with the handler.
    sr::Scope _bound;
};

}  // namespace Corvex
