/*
 * Runs the connect offer from trigger to claim. After a join, the first profile that passes
 * `Check` restores the stored state, and skipped offers reach `Reset`, which opens the periods,
 * saves them and shows the window. A one-second timer then drives the side button, the countdown
 * and the closing of the window. `Connect` waits for a linked account before it asks the server
 * for the reward, while a profile that is no guest's ends the offer through `Stop`.
 */
#include "session/facebook_connect.h"

#include <fmt/format.h>

#include "base/clock.h"
#include "config/game_model.h"
#include "config/m_util.h"
#include "config/records/m_chest.h"
#include "config/records/m_game_item.h"
#include "config/records/m_project.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/label.h"
#include "net/client.h"
#include "platform/preferences.h"
#include "protocol/message_ids.h"
#include "protocol/sailrace.pb.h"
#include "session/analyst.h"
#include "session/game_manager.h"
#include "session/login_manager.h"
#include "session/login_manager_util.h"
#include "session/profile_service.h"

namespace sr {
namespace {

// The reward is claimed a moment after the linked profile arrives, so the server has the account by then.
constexpr Seconds kClaimDelay{1.0};
constexpr Seconds kTimerStep{1.0};
constexpr Seconds kAfterSkip{0.31};
constexpr std::int64_t kTicksPerSecond = 10'000'000;

const MChest* ConnectChest() {
    return GameModel::Project ? GameModel::Project->ConnectChest() : nullptr;
}

// The id is both the article looked up among the purchases and the preferences key, so state
// stored under one chest id is not found once the configuration names another. The fallback keeps
// the key usable before the configuration is there.
std::string ChestId() {
    const MChest* chest = ConnectChest();
    return chest ? chest->Id : std::string("Chest.fbconnect_0");
}

std::string CountOf(const MChest& chest, ItemType type) {
    const MGameItem* item = chest.Get(type);
    return item ? item->CountText() : std::string("0");
}

}  // namespace

FacebookConnect* FacebookConnect::Instance = nullptr;

bool FacebookConnect::Check() {
    return !GameManager::InTutorial() && ProfileService::IsGuest();
}

void FacebookConnect::Offer(const std::string& tag) {
    if (Instance) Instance->Reset(tag);
}

void FacebookConnect::Init() {
    Instance = this;
    if (_sideButton) _sideButton->SetActive(false);
}

void FacebookConnect::Destroyed() {
    // Clears the pointer only when it is this object's, so an instance that has registered since
    // stays reachable.
    if (Instance == this) Instance = nullptr;
}

void FacebookConnect::CompleteJoin() {
    // Lets each join read the stored state once more; later profiles of the same session then
    // leave the running state alone.
    _reloaded = false;
    LoginManagerUtil::AddToDisconnect(GameManager::RxData.Subscribe(*this, [this](const GameManager::Profile& data) {
        if (!data) return;
        if (!ProfileService::IsGuest()) {
            Stop();
            return;
        }
        if (!_reloaded && Check()) {
            _reloaded = true;
            Reload();
        }
    }));
    for (const Trigger& trigger : Triggers) {
        if (!trigger.skipped) continue;
        // Copied, so that the callbacks do not depend on the element of `Triggers`.
        const std::string tag = trigger.tag;
        LoginManagerUtil::AddToDisconnect(trigger.skipped->Subscribe(*this, [this, tag] {
            // The skipped offer's window goes first.
            After("OfferAfterSkip", kAfterSkip, [this, tag] { Reset(tag); });
        }));
    }
    // Fills the reward labels now, without waiting for a change of language.
    LanguageChanged();
    Every("ConnectOfferTimer", kTimerStep, kTimerStep, [this] { UpdateTimer(); });
}

// The wait for an account and a claim still in its delay end with the session, so neither acts in
// the next one.
void FacebookConnect::Disconnect() {
    _waitForAccount.Dispose();
    Cancel("ConnectOfferTimer");
    Cancel("ConnectClaim");
    Cancel("OfferAfterSkip");
}

void FacebookConnect::LanguageChanged() {
    const MChest* chest = ConnectChest();
    if (!chest) return;
    if (_energy) _energy->SetText(MUtil::Tr("fbconnect.connect.subtitle1", CountOf(*chest, ItemType::Energy)));
    if (_coins) _coins->SetText(MUtil::Tr("fbconnect.connect.subtitle2", CountOf(*chest, ItemType::Money)));
}

void FacebookConnect::Reset(const std::string& tag) {
    if (!Check() || GameManager::IsBought(ChestId())) return;
    // While the offer is already open `_state.Reset` returns false and nothing is saved, yet the
    // window is shown again. In the restart period both conditions fail and the trigger has no
    // effect.
    if (_state.Reset(tag, Clock::UtcNow())) Save();
    if (_state.IsActive(Clock::UtcNow())) Show();
}

void FacebookConnect::Reload() {
    _state = ConnectOfferTimer::Load(Preferences::Device().GetText(ChestId()));
    // Brings the side button up to date at once instead of at the next timer step.
    UpdateTimer();
}

void FacebookConnect::Stop() {
    // This runs for each profile of a linked player, so the preferences are written only while
    // there is an entry to delete.
    if (auto& prefs = Preferences::Device(); prefs.Has(ChestId())) {
        prefs.Delete(ChestId());
        prefs.Save();
    }
    _state = ConnectOfferTimer();
    if (_sideButton) _sideButton->SetActive(false);
    if (_window && _window->Visible()) _window->Hide();
}

void FacebookConnect::Show() {
    if (!_window) return;
    if (!_state.Tag().empty()) Analyst::Inc(_state.Tag());
    LogTriggered(nullptr);
    UpdateTimer();
    Queue();
}

// Goes straight to `Queue`: reopening from the side button is not counted or logged as a new
// trigger.
void FacebookConnect::ShowAgain() {
    if (_state.IsActive(Clock::UtcNow())) Queue();
}

void FacebookConnect::Queue() {
    if (!_window) return;
    if (QueuePopup) {
        QueuePopup(*_window);
    } else {
        _window->Show();
    }
}

void FacebookConnect::Close() {
    if (_window) _window->Hide();
}

void FacebookConnect::Connect() {
    LogTriggered("connect");
    if (_window) _window->Hide();
    LogTriggered(nullptr);
    // A second press replaces the earlier wait, so one linked account does not lead to two waiting
    // claims.
    _waitForAccount.Dispose();
    _waitForAccount = LoginManagerUtil::AddToDisconnect(
        ProfileService::Current.Subscribe(*this, [this](const ProfileService::ProfilePtr& profile) {
            // A guest's profile keeps the wait going; only a linked one ends it.
            if (!profile || ProfileService::IsGuest()) return;
            _waitForAccount.Dispose();
            After("ConnectClaim", kClaimDelay,
                  [] { Corvex::Client::Send(Velmora::Protocol::Messages::AcquireFacebookConnect); });
        }));
    // Comes after the subscription, so that a quickly linked account is not missed.
    if (LoginManager::Instance) LoginManager::Instance->SignInWithFacebook(true);
}

void FacebookConnect::UpdateTimer() {
    const std::int64_t now = Clock::UtcNow();
    const bool active = _state.IsActive(now);
    if (_sideButton) _sideButton->SetActive(active && Check());
    if (!active) {
        // An offer that runs out while its window is open takes the window down too.
        if (_window && _window->Visible()) _window->Hide();
        return;
    }
    // Whole seconds, rounded down: 107,995,000,000 ticks give 10,799 seconds, shown as "02:59:59",
    // and the last part of a second shows "00:00:00".
    const std::int64_t seconds = _state.Left(now) / kTicksPerSecond;
    const std::string text = fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
    if (_timer) _timer->SetText(text);
}

void FacebookConnect::Save() const {
    // Written through at once: the offer's time runs on while the game is closed, and a killed game keeps it.
    auto& prefs = Preferences::Device();
    prefs.SetText(ChestId(), _state.Save());
    prefs.Save();
}

void FacebookConnect::LogTriggered(const char* button) const {
    Json properties{{"Offer_type", kWindowName}};
    if (!_state.Tag().empty()) properties["Trigger_type"] = _state.Tag();
    // Without a button the event stands for the showing itself and carries no "Button" property.
    if (button) properties["Button"] = button;
    Analyst::LogEvent("Offers_triggered", properties);
}

}  // namespace sr
