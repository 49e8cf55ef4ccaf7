#pragma once

#include <cstdint>
#include <string>

#include "base/reactive.h"

namespace sr {

/// Push notifications: off until the player first allows them. Enabling asks the push service for the
/// permission, listens for the device's push token and hands every token to the game server (at the next join)
/// and to the install-attribution service.
class PushManager {
public:
    /// Present in the device preferences means push is enabled.
    static constexpr const char* EnableKey = "EnablePush";

    static inline bool IsInited = false;
    static inline Reactive<bool> RxIsEnable{false};

    [[nodiscard]] static bool IsEnable() { return RxIsEnable.Get(); }
    /// Once a process: subscribes to the token, registers and asks for the permission, and marks push enabled.
    static void Enable();
    /// Reads whether push was enabled in an earlier run.
    static void LoadEnabled();
    static void OnTokenReceived(const std::string& token);
};

/// Asks for the push permission, from the first screen and from the race-end panel, with a lock that keeps it
/// from asking again too soon.
class NativeWindow {
public:
    static void Show();
    static void Ok();
    static void Cancel();

    /// Local ticks before which no permission request is made.
    static inline std::int64_t _lockTimeout = 0;
};

}  // namespace sr
