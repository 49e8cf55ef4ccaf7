#include "config/message_system.h"

namespace sr {

std::optional<std::string> MessageSystem::Message;
std::any MessageSystem::Data;
const void* MessageSystem::Sender = nullptr;
Event<std::string> MessageSystem::OnMessage;
Command<std::string> MessageSystem::OnMessageObservable;
MessageSystem::Action MessageSystem::_response;

void MessageSystem::Send(const std::string& message, std::any data, Action response) {
    // Handlers get an id of their own: a nested send clears `Message`.
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): `message` may be `Message` itself.
    const std::string id = message;
    Message = id;
    Data = std::move(data);
    if (response) _response = std::move(response);
    OnMessage.Raise(id);
    OnMessageObservable.Execute(id);
    Message.reset();
    Data.reset();
}

void MessageSystem::Send(MessageSender sender, const std::string& message, std::any data, Action response) {
    Sender = sender.object;
    Send(message, std::move(data), std::move(response));
    Sender = nullptr;
}

void MessageSystem::RunResponse() {
    Action response = std::move(_response);
    _response = nullptr;
    if (response) response();
}

Subscription MessageSystemHelper::OnMessageSubscribe(Owner& owner, std::function<void(const std::string&)> callback) {
    return MessageSystem::OnMessageObservable.Subscribe(owner, std::move(callback));
}

Subscription MessageSystemHelper::OnMessageSubscribe(Owner& owner, std::string message,
                                                     std::function<void()> callback) {
    return MessageSystem::OnMessageObservable.Subscribe(
        owner, [message = std::move(message), callback = std::move(callback)](const std::string& id) {
            if (id == message) callback();
        });
}

}  // namespace sr
