#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "base/reactive.h"
#include "session/sailrace_handler.h"

namespace sr {

/// Push notifications: off until the player first allows them. Enabling asks the push service for the
/// permission, listens for the device's push token and hands every token to the game server (at the next join)
/// and to the install-attribution service.
///
/// As a component it restores push at start and, after each join with push enabled, plans the game's local
/// reminders: energy refilled, race started, race finished and race fuel. A reminder whose condition has ended is
/// cancelled at once.
class PushManager : public SailraceHandler {
public:
    using TimeLeft = std::optional<std::chrono::milliseconds>;

    static constexpr const char* EnergyRefillKey = "Push.energy.25refilled";
    static constexpr const char* SailraceFuelKey = "Push.SailraceFuel";
    static constexpr const char* SailraceStartedKey = "Push.SailraceStarted";
    static constexpr const char* SailraceFinishedKey = "Push.SailraceFinished";
    static constexpr const char* AndroidGeneral = "general";

    // What the race feature tells; unset, there is no race to remind of.
    static inline Reactive<TimeLeft>* RaceTimeToStart = nullptr;
    static inline Reactive<TimeLeft>* RaceTimeToEnd = nullptr;
    static inline Reactive<int>* RaceFuel = nullptr;
    /// The own race ship's fuel, when the player's ship is in a race.
    static inline std::function<std::optional<std::chrono::minutes>()> RaceShipFuel;

    /// Planned notifications, by operation slot.
    static inline std::map<std::string, std::int32_t> AndroidNotificationIds;

    /// The energy reminder's delay while energy is 25 or more below the limit; none otherwise.
    [[nodiscard]] static std::optional<std::chrono::milliseconds> EnergyReminder(int energy, int limit,
                                                                                 std::chrono::milliseconds period,
                                                                                 int prize);

    static void RegisterLocal();
    static void InitAndroidLocalNotifications();
    static void DoRegister();
    static void CancelAllLocalNotifications();
    /// Plans the notification whose texts are `key` + ".title" and ".text" in the slot (the key by default),
    /// replacing what the slot held.
    static void RegisterLocalNotification(const std::string& key, std::chrono::milliseconds delay,
                                          const std::string& slot = {});
    static void ScheduleLocalNotification(const std::string& key, std::chrono::milliseconds delay,
                                          const std::string& slot = {});
    static void CancelLocalNotification(const std::string& slot);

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

protected:
    void Init() override;
    void CompleteJoin() override;

private:
    static inline bool _isRegisterEnergyRefill = false;
    static inline bool _isRegisterSailraceFuel = false;
    static inline bool _isRegisterSailraceStarted = false;
    static inline bool _isRegisterSailraceFinished = false;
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
