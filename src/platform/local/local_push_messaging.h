#pragma once

#include "base/lifetime.h"
#include "platform/local/state_file.h"
#include "platform/services/push_messaging.h"

namespace sr {

/// Push messaging on the desktop. The device id and the push token are made once and kept in
/// "services/push.json"; the permission is granted, as a desktop has no one to ask. No message arrives from
/// outside; `Deliver` hands one in, as the server would.
class LocalPushMessaging final : public PushMessaging {
public:
    LocalPushMessaging();

    void RegisterAtStart() override;
    void RequestPermission(std::function<void(bool granted, std::string error)> done) override;
    [[nodiscard]] std::string DeviceId() const override { return _deviceId; }

    /// Raises `MessageReceived` with `message` on a later frame.
    void Deliver(PushMessage message);

private:
    StateFile _file{"push.json"};
    std::string _deviceId;
    std::string _token;
    Scope _scope;
};

}  // namespace sr
