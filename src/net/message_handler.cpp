/*
 * Ties a handler's overrides to the Client's static events through one scope, which Register fills
 * once and Unregister or destruction ends.
 */
#include "net/message_handler.h"

namespace Corvex {

MessageHandler::~MessageHandler() {
    // Dispose is not called here: in a base destructor it would no longer reach the derived
    // override.
    _subscriptions.EndAll();
}

void MessageHandler::Register() {
    // A second start would subscribe again and deliver each event twice.
    if (_started) return;
    _started = true;
    Client::OnHandleMessage.Subscribe(_subscriptions, [this](int id, const Bytes& data) { OnHandleMessage(id, data); });
    Client::AfterOnHandleMessage.Subscribe(_subscriptions, [this] { AfterOnHandleMessage(); });
    Client::OnResult.Subscribe(
        _subscriptions, [this](int request, int code, const Params& params) { OnResult(request, code, params); });
    Client::OnCompleteJoin.Subscribe(_subscriptions, [this] { OnCompleteJoin(); });
    Client::OnDisconnect.Subscribe(_subscriptions, [this] { OnDisconnect(); });
    Init();
}

void MessageHandler::Unregister() {
    if (!_started) return;
    _started = false;
    _subscriptions.EndAll();
    Dispose();
}

}  // namespace Corvex
