/*
 * Picks out of the client's joins the channel with matching external data, keeps it in `Channel`,
 * and clears it when the client reports that same channel left.
 */
#include "net/channel_holder.h"

#include "protocol/message_ids.h"

namespace Corvex {

void ChannelHolder::Create() {
    Client::OnJoin.Subscribe(*this, [this](const std::shared_ptr<Corvex::Channel>& channel) { Join(channel); });
    Client::OnLeave.Subscribe(*this, [this](const std::shared_ptr<Corvex::Channel>& channel) { Leave(channel); });
    Channel.SubscribeChanges(*this, [this](const std::shared_ptr<Corvex::Channel>& channel) {
        if (channel) OnJoin.Raise();
    });
}

void ChannelHolder::Join(const std::shared_ptr<Corvex::Channel>& channel) {
    if (channel && channel->ExternalData == ExternalData) Channel.Set(channel);
}

void ChannelHolder::Leave(const std::shared_ptr<Corvex::Channel>& channel) {
    if (!channel || channel != Channel.Get()) return;
    // Raised before the value is cleared, so listeners can still read which channel is going.
    OnLeave.Raise();
    Channel.Set(nullptr);
}

void ChannelHolder::Leave() {
    if (const auto& channel = Channel.Get()) channel->Send(Messages::Leave);
}

}  // namespace Corvex
