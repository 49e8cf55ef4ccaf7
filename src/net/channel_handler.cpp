/*
 * Ties a component to whichever channel its holder reports: `Follow` listens to the holder, `Bind`
 * moves the traffic subscriptions to the new channel, and `Unbind` drops them when it is left.
 */
#include "net/channel_handler.h"

#include "engine/engine.h"

namespace Corvex {

ChannelHandler::~ChannelHandler() {
    _bound.EndAll();
}

void ChannelHandler::OnStart() {
    auto* holder = GetNode().Get<ChannelHolder>();
    if (!holder) holder = GetEngine().FindOfType<ChannelHolder>();
    Follow(holder);
}

void ChannelHandler::Follow(ChannelHolder* holder) {
    if (!holder) return;
    holder->Channel.Subscribe(*this, [this](const std::shared_ptr<Corvex::Channel>& channel) {
        if (channel) Bind(channel);
    });
    holder->OnLeave.Subscribe(*this, [this] { Unbind(); });
}

void ChannelHandler::Bind(const std::shared_ptr<Corvex::Channel>& channel) {
    // Ended first, or a replaced channel would go on delivering to this handler beside the new
    // one.
    _bound.EndAll();
    _channel = channel;
    channel->OnMessage.Subscribe(_bound, [this](int id, const Bytes& data) { OnHandleMessage(id, data); });
    channel->OnResult.Subscribe(
        _bound, [this](int request, int code, const Params& params) { OnResult(request, code, params); });
    OnJoin();
}

void ChannelHandler::Unbind() {
    _bound.EndAll();
    // Called before the pointer is cleared, so an override can still reach the channel it is
    // leaving.
    OnLeave();
    _channel = nullptr;
}

void ChannelHandler::Send(const Bytes& bytes) {
    if (_channel) _channel->Send(bytes);
}

void ChannelHandler::Send(int id, const Bytes& bytes) {
    if (_channel) _channel->Send(id, bytes);
}

void ChannelHandler::Send(int message) {
    if (_channel) _channel->Send(message);
}

}  // namespace Corvex
