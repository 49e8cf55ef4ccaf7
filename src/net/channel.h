#pragma once

#include <memory>
#include <string>

#include "base/event.h"
#include "net/client.h"
#include "net/messages_util.h"

namespace Corvex {

/// A shared group the server has put the client into, from its join frame until its leave frame or the next
/// disconnect. Its messages and results arrive here; what it sends travels in channel frames. Held by shared
/// ownership, so a queued delivery or a holder keeps it alive after it has been left.
class Channel {
public:
    Channel(Client* client, Bytes id, std::string externalData);

    const Bytes Id;
    const std::string ExternalData;

    sr::Event<int, Bytes> OnMessage;
    sr::Event<int, int, Params> OnResult;

    void Send(int message);
    void Send(const Bytes& message);
    void Send(int id, const Bytes& payload);
    template <class Message>
    requires requires(const Message& m) { m.SerializeAsString(); }
    void Send(int id, const Message& message) {
        SendBuilt([&] { return MessagesUtil::Build(id, message); });
    }
    /// Asks to leave from inside the channel.
    void Leave();

    /// Id 1 is a result for `OnResult`; any other id goes to `OnMessage`.
    void ReceivedMessage(int message, const Bytes& data);

    /// "Channel (0A-FF) abc": the id in hexadecimal pairs, then the external data.
    [[nodiscard]] std::string ToString() const;

private:
    void SendBuilt(const std::function<Bytes()>& build);
    // The owning client, while it exists.
    Client* _client;
    std::weak_ptr<const bool> _clientAlive;
};

}  // namespace Corvex
