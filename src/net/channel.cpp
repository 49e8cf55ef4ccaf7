/*
 * Carries traffic for one shared group: the `Send` forms differ only in how they build their bytes
 * and meet in `SendBuilt`, while `ReceivedMessage` splits what arrives between the two events.
 */
#include "net/channel.h"

#include <fmt/format.h>

#include "base/log.h"
#include "protocol/core.pb.h"
#include "protocol/message_ids.h"

namespace Corvex {

Channel::Channel(Client* client, Bytes id, std::string externalData)
    : Id(std::move(id)),
      ExternalData(std::move(externalData)),
      _client(client),
      _clientAlive(client ? client->AliveFlag() : std::weak_ptr<const bool>()) {}

// Takes a builder instead of finished bytes, so that a frame error thrown while building is caught
// here too and nothing is built once the client has gone.
void Channel::SendBuilt(const std::function<Bytes()>& build) {
    // `_client` is a raw pointer and may be used only while this flag locks and reads true; a
    // channel kept beyond its client sends nothing.
    const auto alive = _clientAlive.lock();
    if (!alive || !*alive) return;
    try {
        _client->Write(MessagesUtil::ChannelMessage(Id, build()));
    } catch (const FrameError& error) {
        sr::Log::Warn("network: refused to send in a channel: {}", error.what());
    }
}

void Channel::Send(int message) {
    SendBuilt([&] { return MessagesUtil::Build(message); });
}

void Channel::Send(const Bytes& message) {
    SendBuilt([&] { return message; });
}

void Channel::Send(int id, const Bytes& payload) {
    SendBuilt([&] { return MessagesUtil::BuildRaw(id, payload); });
}

void Channel::Leave() {
    Send(Messages::Leave);
}

void Channel::ReceivedMessage(int message, const Bytes& data) {
    if (message == Messages::Result) {
        const auto result =
            Protocol::Result::Parse(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
        OnResult.Raise(result.Request(), result.Code(), ResultUtil::Dictionary(result));
        return;
    }
    OnMessage.Raise(message, data);
}

std::string Channel::ToString() const {
    std::string hex;
    for (std::size_t i = 0; i < Id.size(); ++i) {
        if (i > 0) hex += '-';
        hex += fmt::format("{:02X}", Id[i]);
    }
    return "Channel (" + hex + ") " + ExternalData;
}

}  // namespace Corvex
