/*
 * Sets up push messaging, passes the device token to the server and plans local reminders from the
 * game's state. Init resumes a stored consent, Enable does the setup once per run and raises
 * RxIsEnable, and CompleteJoin waits for that flag before DoRegister starts the watchers. The
 * watchers end with the connection, while plans already handed to the notification centre stay.
 * AndroidNotificationIds links each slot to its planned notification, so that it can be replaced
 * or cancelled.
 */
#include "session/push_manager.h"

#include "base/clock.h"
#include "base/log.h"
#include "base/main_thread.h"
#include "config/firebase_config.h"
#include "config/game_model.h"
#include "config/localization.h"
#include "config/m_util.h"
#include "config/records/m_project.h"
#include "net/client.h"
#include "platform/preferences.h"
#include "platform/services/attribution.h"
#include "platform/services/local_notifications.h"
#include "platform/services/push_messaging.h"
#include "protocol/message_ids.h"
#include "protocol/sailrace.pb.h"
#include "protocol/uxlog.pb.h"
#include "session/analyst.h"
#include "session/game_manager.h"
#include "session/login_manager_util.h"
#include "session/services.h"

namespace sr {

constexpr auto kAskedLock = std::chrono::hours(1);
constexpr auto kCancelledLock = std::chrono::seconds(30);
// Serves twice: as the room that must be free below the limit and as the energy the refills are to
// bring.
constexpr int kEnergyReminderGap = 25;
constexpr const char* kSmallIcon = "notification_icon";
constexpr const char* kLargeIcon = "notification_icon_large";

namespace {

Scope& PushScope() {
    static Scope scope;
    return scope;
}

std::int64_t LocalIn(std::chrono::seconds span) {
    return Clock::LocalNow() + std::chrono::duration_cast<Ticks>(span).count();
}

}  // namespace

void PushManager::LoadEnabled() {
    // The key's presence decides, not its value.
    RxIsEnable.Set(Preferences::Device().Has(EnableKey));
}

void PushManager::Enable() {
    if (IsInited) return;
    // Raised before the setup, so a further call, even one made during it, cannot subscribe twice.
    IsInited = true;
    if (auto* push = Services::push) {
        // Subscribed before RegisterAtStart, so a token raised by the registration is not missed.
        push->TokenReceived().Subscribe(PushScope(), [](const std::string& token) { OnTokenReceived(token); });
        push->MessageReceived().Subscribe(PushScope(), [](const PushMessage&) {});
        push->RegisterAtStart();
        // The answer is just logged; the code below stores the consent and raises the flag whether
        // or not permission is granted.
        push->RequestPermission([](bool granted, const std::string& error) {
            if (granted) {
                Log::Info("push: permission granted");
            } else {
                Log::Warn("push: permission refused{}", error.empty() ? "" : ": " + error);
            }
        });
    }
    auto& prefs = Preferences::Device();
    prefs.SetInt(EnableKey, 1);
    prefs.Save();
    // Comes last because it can start reminder registration at once, through the wait in
    // CompleteJoin.
    RxIsEnable.Set(true);
}

void PushManager::OnTokenReceived(const std::string& token) {
    // Filled now, so the locale is the one in use when the token arrived, even if the join comes
    // much later.
    auto message = std::make_shared<Corvex::UxLog::Protocol::DeviceId>();
    message->SetType(Corvex::UxLog::Protocol::DeviceType::Android);
    message->SetId(Services::push ? Services::push->DeviceId() : std::string());
    message->SetPushToken(token);
    message->SetLocale(Localization::CurrentLanguage() == LangCode::ru ? "ru" : "en");
    // Sent at the next join, not at once: a token that arrives inside a session waits for the next one.
    auto once = std::make_shared<Subscription>();
    *once = Corvex::Client::RxOnCompleteJoin.Subscribe(PushScope(), [once, message] {
        // Ended before sending, so later joins do not repeat this token.
        once->Dispose();
        Corvex::Client::Send(Velmora::Protocol::Messages::DeviceId, *message);
    });
    if (Services::attribution) Services::attribution->SetPushToken(token);
}

// --- Local reminders ---------------------------------------------------------------------------------------------

void PushManager::Init() {
    LoadEnabled();
    if (RxIsEnable.Get()) FirebaseConfig::Check(*this, [] { Enable(); });
}

// Reminders start at once if push is already enabled, or later in the session when it becomes so.
// The wait ends with the connection, and the next join makes a new one.
void PushManager::CompleteJoin() {
    auto handle = std::make_shared<Subscription>();
    auto done = std::make_shared<bool>(false);
    Subscription wait = RxIsEnable.Subscribe(*this, [handle, done](const bool& enabled) {
        if (!enabled || *done) return;
        *done = true;
        handle->Dispose();
        RegisterLocal();
    });
    *handle = LoginManagerUtil::AddToDisconnect(wait);
    // Covers a callback that ran inside Subscribe, when `handle` was still empty and could not end
    // the wait.
    if (*done) handle->Dispose();
}

std::optional<std::chrono::milliseconds> PushManager::EnergyReminder(int energy, int limit,
                                                                     std::chrono::milliseconds period, int prize) {
    // With a limit of 50, energy 26 gives no reminder and 25 does.
    if (energy > limit - kEnergyReminderGap) return std::nullopt;
    // The whole number of free refills that bring 25 energy; a prize of 0 or above 25 reminds at once.
    const int refills = prize > 0 ? kEnergyReminderGap / prize : 0;
    // The division rounds down: a prize of 5 gives 5 refills, so a 10-minute period means 50
    // minutes; a prize of 10 gives 2 refills and 20 minutes.
    return period * refills;
}

void PushManager::RegisterLocal() {
    InitAndroidLocalNotifications();
    DoRegister();
}

void PushManager::InitAndroidLocalNotifications() {
    auto* center = Services::notifications;
    if (!center) return;
    const auto channel = center->GetChannel(AndroidGeneral);
    // An enabled channel is left as it is; a missing or disabled one is registered again.
    if (channel && channel->enabled) return;
    center->RegisterChannel({AndroidGeneral, "Game Channel", "Game notifications", 3, true});
}

namespace {

/// Plans while `delay` has a value, cancels as soon as it has none. A plan clears the flag again, so the next
/// value plans anew from that moment.
void Watch(bool& planned, const char* key, const PushManager::TimeLeft& delay) {
    if (delay && !planned) {
        PushManager::RegisterLocalNotification(key, *delay);
        planned = true;
        return;
    }
    if (!delay) PushManager::CancelLocalNotification(key);
    // Also reached by a value that arrives while a plan stands. Of 60, 50 and 40 minutes in a row,
    // 60 is planned, 50 just lowers the flag, and 40 replaces the plan.
    planned = false;
}

}  // namespace

void PushManager::DoRegister() {
    // Plans from before this join go first, and the flags must fall with them: a flag left up
    // would make Watch skip the first value.
    CancelAllLocalNotifications();
    _isRegisterEnergyRefill = _isRegisterSailraceFuel = _isRegisterSailraceStarted = _isRegisterSailraceFinished =
        false;
    auto& session = PushScope();
    // PushScope outlives the session, so each watcher is also tied to the connection; otherwise
    // every join would add another set.
    LoginManagerUtil::AddToDisconnect(GameManager::RxData.Subscribe(session, [](const GameManager::Profile& data) {
        if (!data) return;
        const auto* project = GameModel::Project.get();
        const auto period = project
                                ? std::chrono::duration_cast<std::chrono::milliseconds>(project->FreeAddedSpinPeriod)
                                : std::chrono::milliseconds(0);
        const int prize = project ? static_cast<int>(project->FreeAddedSpinPrize) : 0;
        Watch(_isRegisterEnergyRefill, EnergyRefillKey,
              EnergyReminder(data->Energy(), data->EnergyLimit(), period, prize));
    }));
    // The race sources are optional, and a null one simply has no watcher.
    if (RaceTimeToStart) {
        LoginManagerUtil::AddToDisconnect(RaceTimeToStart->Subscribe(
            session, [](const TimeLeft& left) { Watch(_isRegisterSailraceStarted, SailraceStartedKey, left); }));
    }
    if (RaceTimeToEnd) {
        LoginManagerUtil::AddToDisconnect(RaceTimeToEnd->Subscribe(
            session, [](const TimeLeft& left) { Watch(_isRegisterSailraceFinished, SailraceFinishedKey, left); }));
    }
    if (RaceFuel) {
        LoginManagerUtil::AddToDisconnect(RaceFuel->Subscribe(session, [](const int& fuel) {
            const auto left = RaceShipFuel ? RaceShipFuel() : std::nullopt;
            // Unlike Watch, this plans anew on each fuel value, since the time left is read afresh
            // with it. Cancelling happens just once, when fuel or time runs out.
            if (left && fuel > 0) {
                RegisterLocalNotification(SailraceFuelKey, *left);
                _isRegisterSailraceFuel = true;
            } else if (_isRegisterSailraceFuel) {
                CancelLocalNotification(SailraceFuelKey);
                _isRegisterSailraceFuel = false;
            }
        }));
    }
}

void PushManager::CancelAllLocalNotifications() {
    // The map lives in memory, so plans of an earlier run have no id in it; the centre is
    // therefore told to cancel everything rather than entry by entry.
    AndroidNotificationIds.clear();
    if (Services::notifications) Services::notifications->CancelAll();
}

void PushManager::RegisterLocalNotification(const std::string& key, std::chrono::milliseconds delay,
                                            const std::string& slot) {
    // The slot names the plan and the key picks its texts, so one key can have several plans under
    // different slots. Without a slot, the key serves as both.
    CancelLocalNotification(slot.empty() ? key : slot);
    ScheduleLocalNotification(key, delay, slot);
}

void PushManager::ScheduleLocalNotification(const std::string& key, std::chrono::milliseconds delay,
                                            const std::string& slot) {
    auto* center = Services::notifications;
    if (!center) return;
    // Other features plan their reminders through here at any time, not only after a join's registration: the
    // channel they go out on must exist first.
    InitAndroidLocalNotifications();
    LocalNotification notification;
    notification.channelId = AndroidGeneral;
    notification.title = MUtil::Tr(key + ".title");
    notification.text = MUtil::Tr(key + ".text");
    notification.smallIcon = kSmallIcon;
    notification.largeIcon = kLargeIcon;
    notification.fireTime = Clock::LocalNow() + std::chrono::duration_cast<Ticks>(delay).count();
    // Writing over an entry forgets the old id, so a slot in use must be cancelled first, as
    // RegisterLocalNotification does.
    AndroidNotificationIds[slot.empty() ? key : slot] = center->Schedule(notification);
}

void PushManager::CancelLocalNotification(const std::string& slot) {
    const auto it = AndroidNotificationIds.find(slot);
    // Nothing planned under this slot, which is normal: Watch cancels on every missing value.
    if (it == AndroidNotificationIds.end()) return;
    if (Services::notifications) Services::notifications->Cancel(it->second);
    AndroidNotificationIds.erase(it);
}

// --- Permission prompt -------------------------------------------------------------------------------------------

void NativeWindow::Show() {
    Analyst::LogLoading("ActivateNotificationsShow");
    // The event above is logged even when the lock or an earlier consent stops the prompt here.
    if (Clock::LocalNow() < _lockTimeout || PushManager::IsEnable()) return;
    // Locked before the check starts, so showing the window again within the hour does not ask
    // twice.
    _lockTimeout = LocalIn(kAskedLock);
    FirebaseConfig::Check(PushScope(), [] { PushManager::Enable(); });
}

void NativeWindow::Ok() {
    Analyst::LogEvent("ui_push", "type", "ok");
    MainThread::Post([] { FirebaseConfig::Check(PushScope(), [] { PushManager::Enable(); }); });
}

void NativeWindow::Cancel() {
    Analyst::LogEvent("ui_push", "type", "dontallow");
    // Replaces the hour set by Show: shown at 12:00 it is locked until 13:00, but a cancel at
    // 12:01 shortens that to 12:01:30.
    _lockTimeout = LocalIn(kCancelledLock);
}

}  // namespace sr
