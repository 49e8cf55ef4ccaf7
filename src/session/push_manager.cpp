#include "session/push_manager.h"

#include "base/clock.h"
#include "base/log.h"
#include "base/main_thread.h"
#include "config/firebase_config.h"
#include "config/localization.h"
#include "net/client.h"
#include "platform/preferences.h"
#include "platform/services/attribution.h"
#include "platform/services/push_messaging.h"
#include "protocol/message_ids.h"
#include "protocol/uxlog.pb.h"
#include "session/analyst.h"
#include "session/services.h"

namespace sr {

constexpr auto kAskedLock = std::chrono::hours(1);
constexpr auto kCancelledLock = std::chrono::seconds(30);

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
    RxIsEnable.Set(Preferences::Device().Has(EnableKey));
}

void PushManager::Enable() {
    if (IsInited) return;
    IsInited = true;
    if (auto* push = Services::push) {
        push->TokenReceived().Subscribe(PushScope(), [](const std::string& token) { OnTokenReceived(token); });
        push->MessageReceived().Subscribe(PushScope(), [](const PushMessage&) {});
        push->RegisterAtStart();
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
    RxIsEnable.Set(true);
}

void PushManager::OnTokenReceived(const std::string& token) {
    auto message = std::make_shared<Corvex::UxLog::Protocol::DeviceId>();
    message->SetType(Corvex::UxLog::Protocol::DeviceType::Android);
    message->SetId(Services::push ? Services::push->DeviceId() : std::string());
    message->SetPushToken(token);
    message->SetLocale(Localization::CurrentLanguage() == LangCode::ru ? "ru" : "en");
    // Sent at the next join, not at once: a token that arrives inside a session waits for the next one.
    auto once = std::make_shared<Subscription>();
    *once = Corvex::Client::RxOnCompleteJoin.Subscribe(PushScope(), [once, message] {
        once->Dispose();
        Corvex::Client::Send(Velmora::Protocol::Messages::DeviceId, *message);
    });
    if (Services::attribution) Services::attribution->SetPushToken(token);
}

void NativeWindow::Show() {
    Analyst::LogLoading("ActivateNotificationsShow");
    if (Clock::LocalNow() < _lockTimeout || PushManager::IsEnable()) return;
    _lockTimeout = LocalIn(kAskedLock);
    FirebaseConfig::Check(PushScope(), [] { PushManager::Enable(); });
}

void NativeWindow::Ok() {
    Analyst::LogEvent("ui_push", "type", "ok");
    MainThread::Post([] { FirebaseConfig::Check(PushScope(), [] { PushManager::Enable(); }); });
}

void NativeWindow::Cancel() {
    Analyst::LogEvent("ui_push", "type", "dontallow");
    _lockTimeout = LocalIn(kCancelledLock);
}

}  // namespace sr
