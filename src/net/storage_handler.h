#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/json.h"
#include "base/reactive.h"
#include "net/message_handler.h"

namespace Corvex {

/// The player's "prefs" document that the server keeps (tutorial marks and the like), received after each login
/// and written back whole whenever one key changes. None until the first document of a session arrives, and
/// again after each disconnect.
class StorageHandler : public MessageHandler {
public:
    static constexpr const char* Key = "prefs";

    static inline sr::Reactive<std::shared_ptr<sr::Json>> Prefs{nullptr};
    static inline sr::Command<> OnPrefsRecieved;

    /// Sets one key of the held document (a new one when none is held), sends the whole document and publishes
    /// a copy, which notifies every subscriber.
    static void SetPrefs(std::string_view key, sr::Json value);

protected:
    void OnHandleMessage(int messageId, const Bytes& data) override;
    void OnDisconnect() override;
};

}  // namespace Corvex
