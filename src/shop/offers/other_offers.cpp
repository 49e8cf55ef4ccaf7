/*
 * Runs offers that pay out a configuration chest in two ways. Timed offers open a window through
 * Reset, store it on the device, and check it every ten frames until CheckAction ends it and sets
 * the restart time; the invite offer builds on this and is triggered by the skip of another popup.
 * Gift hints instead depend on a chest held by GameManager: they activate on joining if there is
 * one, and Collect closes the popup before opening it. The churn gift also keeps two local
 * reminders pushed ahead while the game runs.
 */
#include "shop/offers/other_offers.h"

#include "base/clock.h"
#include "base/log.h"
#include "base/main_thread.h"
#include "config/game_model.h"
#include "config/localization.h"
#include "config/m_util.h"
#include "config/records/m_chest.h"
#include "config/records/m_project.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "meta/chests/chest_controller.h"
#include "net/client.h"
#include "platform/preferences.h"
#include "platform/services/social_network.h"
#include "race/sailrace_util.h"
#include "session/analyst.h"
#include "session/game_manager.h"
#include "session/invite_manager.h"
#include "session/login_manager_util.h"
#include "session/push_manager.h"
#include "session/services.h"
#include "shop/offers/timed_offer_state.h"
#include "shop/offers/triggered_offer.h"
#include "shop/offers/triggered_offers.h"
#include "slot/skip_energy_offer.h"
#include "ui/ui_navigation.h"
#include "ui/ui_utils.h"

namespace sr {
namespace {

constexpr Seconds kSkipDelay{0.3};
// Both delays count from the latest registration, which ChurnOffer repeats every 60 seconds. If
// the last pass is at 20:00 on Monday, the reminders fall due at 20:05 on Tuesday and at 20:05 on
// Thursday.
constexpr auto kFirstReminder = std::chrono::hours(24) + std::chrono::minutes(5);
constexpr auto kSecondReminder = std::chrono::hours(72) + std::chrono::minutes(5);
constexpr Seconds kReminderPeriod{60};

}  // namespace

Command<> InviteOffer::OnSkip;

// --- Chest-keyed timed offer ------------------------------------------------------------------------------------

void AbstractTriggeredOffer::Init() {
    if (!_uiElement) _uiElement = GetNode().Get<UIElement>();
    Corvex::Client::OnDisconnect.Subscribe(*this, [this] { HideIfVisible(_uiElement.TryGet()); });
    EveryFrames(10, [this] {
        if (GameManager::Data) UpdateTimer();
    });
}

// A window that is still running is only shown again: OpenWindow is not called, so its end does
// not move. A new one needs CanRestart and is saved before Show, so it counts from now even if
// Show refuses to display the popup.
void AbstractTriggeredOffer::Reset(const std::string& tag) {
    if (!_chest || GameManager::IsBought(_chest->Id)) return;
    if (!IsActive()) {
        if (!CanRestart()) return;
        OpenWindow(tag, std::chrono::hours(_actionTime));
        Save();
    }
    Show();
}

void AbstractTriggeredOffer::Show() {
    UIElement* element = _uiElement.TryGet();
    if (!element || !TriggeredOffers::CanShow()) return;
    // Called only once the popup is sure to be shown. InviteOffer arms its skip flag here, and a
    // refused show must not arm it.
    BeforeShow();
    Analyst::Inc(Tag);
    UINavigation::ShowInSlotMachine(*element);
}

void AbstractTriggeredOffer::UpdateTimer() {
    // The window is checked first, so an offer that has just run out is closed before the icon is
    // refreshed.
    CheckAction();
    UpdateIcon(_button.TryGet(), [this](std::optional<std::int64_t> end) {
        if (_buttonText) _buttonText->SetText(SailraceUtil::Format(SailraceUtil::Current(end)));
    });
}

void AbstractTriggeredOffer::CheckAction() {
    if (!GameManager::Data || !_chest || !_action) return;
    // A bought chest only closes the window: no restart time, no hiding, nothing saved.
    if (GameManager::IsBought(_chest->Id)) {
        _action.reset();
        return;
    }
    if (IsActive()) return;
    // The pause counts from the check that finds the window over, not from the window's end. With
    // 10 minutes, an end at 12:00 first noticed at 12:07 allows a restart from 12:17.
    _restart = NowPlus(std::chrono::minutes(_restartTimeMins));
    UIElement* element = _uiElement.TryGet();
    if (!element) return;
    HideIfVisible(element);
    // Clearing the window makes the guard at the top return on later passes, so the pause is not
    // started again.
    _action.reset();
    Save();
}

void AbstractTriggeredOffer::Save() {
    if (_chest) StoreWindow(_chest->Id);
}

void AbstractTriggeredOffer::Reload() {
    if (_chest && LoadWindow(_chest->Id, false)) Save();
}

void AbstractTriggeredOffer::Stop() {
    // Without a stored record there is nothing to stop, and the button and popup are left as they
    // are.
    if (!_chest || !TimedOfferState::Exists(_chest->Id)) return;
    ForgetWindow(_chest->Id);
    Preferences::Device().Save();
    if (Node* button = _button.TryGet()) button->SetActive(false);
    HideIfVisible(_uiElement.TryGet());
}

void AbstractTriggeredOffer::LogTriggered() {
    Json properties{{"Offer_type", _uiElement ? _uiElement->name : std::string()}};
    if (!Tag.empty()) properties["Trigger_type"] = Tag;
    Analyst::LogEvent("Offers_triggered", properties);
}

void AbstractTriggeredOffer::LogClickEvent(const char* buttonId) {
    Json properties{{"Offer_type", _uiElement ? _uiElement->name : std::string()}, {"Trigger_type", Tag}};
    if (buttonId) properties["Button"] = buttonId;
    Analyst::LogEvent("Offers_triggered", properties);
}

// --- Invite -----------------------------------------------------------------------------------------------------

bool InviteOffer::Check() {
    return !GameManager::InTutorial();
}

void InviteOffer::CompleteJoin() {
    const MProject* project = GameModel::Project.get();
    _chest = project ? project->InviteChest() : nullptr;
    auto done = std::make_shared<bool>(false);
    LoginManagerUtil::AddToDisconnect(
        GameManager::RxData.Subscribe(*this, [this, done](const GameManager::Profile& profile) {
            // The flag is set only after the profile and tutorial checks pass, so a player who
            // finishes the tutorial in this session still gets the reload on a later profile.
            // After that, profile updates no longer reload the window.
            if (*done || !profile || !Check()) return;
            *done = true;
            Reload();
        }));
    const auto later = [this] {
        LoginManagerUtil::AddToDisconnect(MainThread::After(*this, kSkipDelay, [this] { Reset("1_invitefrnd"); }));
    };
    LoginManagerUtil::AddToDisconnect(SkipEnergyOffer::OnSkip.Subscribe(*this, [later] {
        if (Check()) later();
    }));
    LoginManagerUtil::AddToDisconnect(NewPlayersPack::OnSkip.Subscribe(*this, [later] {
        if (Check() && GameManager::Energy.Get() == 0) later();
    }));
    LanguageChanged();
}

void InviteOffer::LanguageChanged() {
    if (!_chest || _chest->Items.empty()) return;
    const std::int64_t count = _chest->Items.front()->Count;
    if (_subTitle) _subTitle->SetText(MUtil::Tr("Invite.friends.subtitle", count));
    for (auto& label : _count) {
        if (label) label->SetText(std::to_string(count));
    }
}

void InviteOffer::Skip() {
    if (UIElement* element = _uiElement.TryGet()) element->Hide();
    // Only a popup opened through Show has armed the flag, so a second call, or a close without a
    // show, does not execute OnSkip.
    if (!_useSkip) return;
    _useSkip = false;
    OnSkip.Execute();
}

void InviteOffer::Invite() {
    if (UIElement* element = _uiElement.TryGet()) element->Hide();
    LogTriggered();
    InviteManager::Share();
    LogClickEvent("link");
    Analyst::Inc("Invitefriend_link");
}

void InviteOffer::FbInvite() {
    if (UIElement* element = _uiElement.TryGet()) element->Hide();
    LogTriggered();
    if (auto* network = Services::social) {
        network->AppRequest(MUtil::Tr("Share.Invitefriend.description"), MUtil::Tr("Share.Invitefriend"),
                            [](const SocialRequestResult&) {});
    }
    Analyst::Inc("Invitefriend_fb");
    LogClickEvent("fb");
}

// --- Free chest gifts -------------------------------------------------------------------------------------------

void FreeChestOffer::Init() {
    Localization::RxChanged.Subscribe(*this, [this] { ChangeLocalization(); });
    if (_collectButton) _collectButton->AddListener(*this, [this] { Collect(); });
}

void FreeChestOffer::CompleteJoin() {
    const MChest* chest = Granted();
    if (!chest) return;
    Analyst::LogEvent(PopupEvent(), "Offer_type", chest->Id);
    if (_chestIcon) {
        if (auto sprite = GameModel::Sprite(chest)) _chestIcon->SetSprite(sprite);
    }
    Activate();
    ChangeLocalization();
}

void FreeChestOffer::ChangeLocalization() {
    if (const MChest* chest = Granted(); chest && _description) _description->SetText(MUtil::Tr(chest->Id));
}

void FreeChestOffer::Collect() {
    // Granted is asked twice because the chest can change while HideUi is closing the popup. The
    // block goes up before the close starts; the callback then either lifts it or hands over to
    // CheckAndOpenChest.
    if (Granted()) {
        Analyst::LogEvent(CollectEvent());
        ChestController::Block();
    }
    UIUtils::HideUi(*this, [this] {
        const MChest* chest = Granted();
        if (!chest) {
            // The chest went while the popup closed: nothing opens, so the block must go too.
            ChestController::Blocked.Set(false);
            Deactivate();
            return;
        }
        ChestController::CheckAndOpenChest(chest->Id, *this, [this] {
            Deactivate();
            Collected();
        });
    });
}

void ChurnOffer::Init() {
    FreeChestOffer::Init();
    Every("ChurnReminders", kReminderPeriod, kReminderPeriod, [this] {
        if (PushManager::IsEnable() && !GameManager::InTutorial()) RegisterLocalNotification();
    });
}

void ChurnOffer::RegisterLocalNotification() {
    ChangeLocalization();
    // Two slots with the same texts, so the second reminder does not replace the first.
    PushManager::RegisterLocalNotification(ChurnOfferKey, kFirstReminder, std::string(ChurnOfferKey) + ".1");
    PushManager::RegisterLocalNotification(ChurnOfferKey, kSecondReminder, std::string(ChurnOfferKey) + ".2");
}

const MChest* ChurnOffer::Granted() const {
    return GameManager::ChurnChest.Get();
}

void ChurnOffer::Collected() {
    Analyst::UnSet("churn_days");
}

const MChest* CalmOffer::Granted() const {
    return GameManager::CalmChest.Get();
}

}  // namespace sr
