#pragma once

#include "engine/scene/component.h"
#include "net/client.h"

namespace Corvex {

/// Base of every manager of server messages. From its start until its destruction it hears every session
/// message that is not the library's own, the results of requests, each complete join and each disconnect,
/// through the overrides below; each handler picks the ids it owns. It hears only messages that arrive after
/// it started.
class MessageHandler : public sr::Component {
public:
    static constexpr int Ok = 0;
    static constexpr int Fail = 1;

    ~MessageHandler() override;

    /// Subscribes, then `Init`; the start hook does this.
    void Register();
    /// Unsubscribes, then `Dispose`; the destruction hook does this.
    void Unregister();

    static void Send(const Bytes& bytes) { Client::Send(bytes); }
    static void Send(int message) { Client::Send(message); }
    static void Send(int message, const Bytes& body) { Client::Send(message, body); }
    template <class Message>
    requires requires(const Message& m) { m.SerializeAsString(); }
    static void Send(int id, const Message& message) { Client::Send(id, message); }

protected:
    void OnStart() override { Register(); }
    void OnDestroy() override { Unregister(); }

    virtual void Init() {}
    virtual void Dispose() {}
    virtual void OnHandleMessage(int /*messageId*/, const Bytes& /*data*/) {}
    virtual void AfterOnHandleMessage() {}
    virtual void OnResult(int /*request*/, int /*code*/, const Params& /*paramsData*/) {}
    virtual void OnCompleteJoin() {}
    virtual void OnDisconnect() {}

private:
    sr::Scope _subscriptions;
    bool _started = false;
};

}  // namespace Corvex
