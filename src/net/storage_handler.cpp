#include "net/storage_handler.h"

#include "base/log.h"
#include "protocol/core.pb.h"
#include "protocol/message_ids.h"

namespace Corvex {

void StorageHandler::OnHandleMessage(int messageId, const Bytes& data) {
    if (messageId != Messages::GetData) return;
    const auto stored =
        Protocol::StorageData::Parse(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    if (stored.Key() != Key) return;
    auto document = std::make_shared<sr::Json>(sr::Json::object());
    if (!stored.Value().empty()) {
        const auto parsed = sr::ParseJson(stored.Value());
        if (!parsed.Ok()) throw FrameError("prefs that are no JSON: " + parsed.error);
        // JSON null is a new player's empty document; any other non-object would break the next write.
        if (parsed.root->is_object()) {
            *document = *parsed.root;
        } else if (!parsed.root->is_null()) {
            throw FrameError("prefs that are no JSON object");
        }
    }
    Prefs.Set(document);
    OnPrefsRecieved.Execute();
}

void StorageHandler::OnDisconnect() {
    Prefs.Set(nullptr);
}

void StorageHandler::SetPrefs(std::string_view key, sr::Json value) {
    std::shared_ptr<sr::Json> document = Prefs.Get();
    if (!document) document = std::make_shared<sr::Json>(sr::Json::object());
    (*document)[std::string(key)] = std::move(value);
    Protocol::StorageData stored;
    stored.SetKey(Key);
    stored.SetValue(sr::WriteJson(*document));
    Client::Send(Messages::SetData, stored);
    // The held document is already edited, so an equal-content check would swallow this change.
    Prefs.Force(std::make_shared<sr::Json>(*document));
}

}  // namespace Corvex
