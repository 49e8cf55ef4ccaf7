/*
 * Sells subscriptions through plain offers, timed VIP offers that take turns, and a shop banner,
 * and shows the benefits of a one-day VIP. After a join and the first race outside the tutorial,
 * the manager reloads the stored windows and listens for shield, fuel and slot events; each goes
 * to Activate, which picks an offer by the state of the windows and shows it or opens a new
 * window. Windows are checked every ten frames. A profile with a subscription stops stored offers
 * and refuses new ones, while the banner switches to the daily money claim.
 */
#include "shop/offers/subscription_offers.h"

#include "base/clock.h"
#include "base/log.h"
#include "base/main_thread.h"
#include "config/game_model.h"
#include "config/localization.h"
#include "config/m_util.h"
#include "config/records/game_enums.h"
#include "config/records/m_dropped_result.h"
#include "config/records/m_offer.h"
#include "config/records/m_project.h"
#include "config/util_formating.h"
#include "engine/animation/animator.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/label.h"
#include "meta/chests/chest_manager.h"
#include "meta/chests/item_to_hud.h"
#include "net/client.h"
#include "platform/preferences.h"
#include "protocol/sailrace.pb.h"
#include "race/sailrace_manager.h"
#include "race/sailrace_util.h"
#include "session/analyst.h"
#include "session/game_manager.h"
#include "session/login_manager_util.h"
#include "shop/iap_button.h"
#include "shop/offers/timed_offer_state.h"
#include "shop/offers/triggered_offers.h"
#include "shop/shop_offer_control.h"
#include "ui/ui_navigation.h"
#include "ui/ui_utils.h"

namespace sr {
namespace {

constexpr Seconds kSettle{0.2};
constexpr int kFullShields = 3;
constexpr int kFullFuel = 3;
constexpr const char* kMoneyChest = "upgrade_complete";

// The manager behind the static Get and Activate. While it is null, Get returns null and Activate
// does nothing.
SubscriptionTriggeredOffers* _instance = nullptr;

void SetText(const Ref<Label>& label, std::string text) {
    if (Label* target = label.TryGet()) target->SetText(std::move(text));
}

void SetActive(const Ref<Node>& node, bool active) {
    if (Node* target = node.TryGet()) target->SetActive(active);
}

}  // namespace

// --- The offer --------------------------------------------------------------------------------------------------

void SubscriptionOffer::Init() {
    if (!_uiElement) _uiElement = GetNode().Get<UIElement>();
    Localization::OnLanguageChanged.Subscribe(*this, [this] { UpdateOffer(); });
    if (_control) _control->onComplete.Subscribe(*this, [this] { Cancel(); });
    SetActive(_isBought, false);
}

void SubscriptionOffer::CompleteJoin() {
    const MProject* project = GameModel::Project.get();
    // Stays null when the project, the button or the matching subscription is missing; the methods
    // that need the record then return early.
    _offer = project && _iapButton ? project->Subscription(_iapButton->_productId) : nullptr;
    UpdateOffer();
    if (_isBought) {
        LoginManagerUtil::AddToDisconnect(
            GameManager::IsSubscribe.Subscribe(*this, [this](const bool& bought) { SetActive(_isBought, bought); }));
    }
}

void SubscriptionOffer::UpdateOffer() {
    if (!_offer) return;
    const MSubscription& offer = *_offer;
    SetText(_shieldSlotValue, MUtil::Tr("Shop.Subscription.Get.ExtraSlots", offer.Shield));
    SetText(_fuelSlotValue, MUtil::Tr("Shop.Subscription.Get.ExtraSlots.2", offer.Fuel));
    SetText(_freeSpinBoostValue, MUtil::Tr("Shop.Subscription.Get.IncreaseRefillEnergy", offer.FreeSpinsBoost));
    SetActive(_freeSpinBoost, offer.FreeSpinsBoost > 0);
    SetText(_addSpinsValue, MUtil::Tr("Shop.Subscription.Get.LimitOffer", offer.AddSpins));
    SetActive(_addSpins, offer.AddSpins > 0);
    SetText(_robberyAttackPrize, MUtil::Tr("Shop.Subscription.Get.ExtraSoftReward", offer.AttackRobberyPrize));
    SetText(_dailyMoney,
            MUtil::Tr("Shop.Subscription.Get.ExtraSoft", UtilFormating::GetShortMoneyString(offer.DailyMoney)));
    SetText(_period, MUtil::Tr("Shop.Subscription.PerMonth", offer.Period));
}

void SubscriptionOffer::Cancel() {
    if (UIElement* element = _uiElement.TryGet(); element && element->Visible()) element->Hide();
}

// --- The timed VIP offer ----------------------------------------------------------------------------------------

const std::string& SubscriptionTriggeredOffer::Id() const {
    // Needs the button to be set in the scene: Get and Choose call this for their offers without a
    // check of their own.
    return _iapButton->_productId;
}

void SubscriptionTriggeredOffer::Init() {
    SubscriptionOffer::Init();
    Corvex::Client::OnDisconnect.Subscribe(*this, [this] { HideIfVisible(_uiElement.TryGet()); });
    if (_iapButton && _uiElement) {
        // The click handler holds a Ref instead of this, so a click after the offer is gone yields
        // an empty tag rather than reading a dead object.
        Ref<SubscriptionTriggeredOffer> self(this);
        RegisterClick(*_iapButton, *_uiElement, [self] {
            const SubscriptionTriggeredOffer* offer = self.TryGet();
            return offer ? offer->Tag : std::string();
        });
    }
}

void SubscriptionTriggeredOffer::Show() {
    UIElement* element = _uiElement.TryGet();
    if (!element || !_offer || !TriggeredOffers::CanShow()) return;
    // The pause between two showings starts only when the popup is really shown, since the checks
    // above return first. With a TriggerTimeout of 30, a trigger 10 minutes later shows nothing,
    // though the offer's window keeps running.
    if (_timeout > Now()) return;
    _timeout = NowPlus(std::chrono::minutes(_offer->TriggerTimeout));
    Analyst::Inc(Tag);
    UINavigation::ShowInSlotMachine(*element);
}

// Opens a window without asking CanRestart, so the caller must do so, as Activate does. Saving
// before Show keeps the new window on the device even when Show declines.
void SubscriptionTriggeredOffer::Reset(const std::string& tag) {
    if (!_offer) return;
    OpenWindow(tag, _offer->ActionTime);
    Save();
    Show();
}

void SubscriptionTriggeredOffer::UpdateTimer() {
    CheckAction();
    UpdateIcon(Button.TryGet(), [this](std::optional<std::int64_t> end) {
        const std::string text = SailraceUtil::RemainingTime(SailraceUtil::Current(end));
        SetText(_timer, MUtil::Tr("Shop.offer.timeleft") + " " + text);
        SetText(ButtonText, text);
    });
}

void SubscriptionTriggeredOffer::CheckAction() {
    const bool subscribed = GameManager::Data && GameManager::Data->has_subscription();
    // The popup is hidden and the window saved only when EndWindowIfOver reports an end, so the
    // check every ten frames does not write to the device each time.
    if (!_offer || !EndWindowIfOver(subscribed, _offer->RestartTime)) return;
    HideIfVisible(_uiElement.TryGet());
    Save();
}

void SubscriptionTriggeredOffer::Save() {
    if (_offer) StoreWindow(_offer->Id);
}

void SubscriptionTriggeredOffer::Stop() {
    if (_offer) {
        ForgetWindow(_offer->Id);
        Preferences::Device().Save();
    } else {
        _action.reset();
        _restart.reset();
    }
    SetActive(Button, false);
    HideIfVisible(_uiElement.TryGet());
}

void SubscriptionTriggeredOffer::Reload() {
    // Only the cool-down goes: a past window stays, so that the other offer may come next.
    if (_offer && LoadWindow(_offer->Id, true)) Save();
}

void SubscriptionTriggeredOffer::Cancel() {
    SubscriptionOffer::Cancel();
    _action.reset();
    _restart.reset();
    Save();
}

// --- Their rules ------------------------------------------------------------------------------------------------

void SubscriptionTriggeredOffers::OnCreate() {
    _instance = this;
    // Only direct children are searched, and their order in the scene becomes the order in which
    // Choose examines the offers.
    for (std::size_t i = 0; i < GetNode().ChildCount(); ++i) {
        Node& child = GetNode().Child(i);
        auto* offer = child.Get<SubscriptionTriggeredOffer>();
        if (!offer) continue;
        TimedWindow::BindSideIcon(GetNode(), child, offer->Button, offer->ButtonText);
        _offers.push_back(offer);
    }
    Corvex::Client::IsCompleteJoin.Subscribe(*this, [this](const bool& joined) {
        if (joined) OnCompleteJoin();
    });
    EveryFrames(10, [this] {
        if (!GameManager::Data || !Corvex::Client::IsCompleteJoin.Get()) return;
        for (SubscriptionTriggeredOffer* offer : _offers) offer->UpdateTimer();
    });
    GameManager::RxData.Subscribe(*this, [this](const GameManager::Profile& profile) {
        if (!profile || !profile->has_subscription()) return;
        MainThread::After(*this, kSettle, [this] {
            for (SubscriptionTriggeredOffer* offer : _offers) {
                // Only offers with a stored record are stopped, so the many profile updates of a
                // subscribed player do not repeat the work of Stop for the rest.
                if (offer->Offer() && TimedOfferState::Exists(offer->Offer()->Id)) offer->Stop();
            }
        });
    });
}

void SubscriptionTriggeredOffers::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void SubscriptionTriggeredOffers::OnCompleteJoin() {
    // Ends what an earlier join subscribed; without it each reconnect would add another set of
    // triggers.
    _connection.EndAll();
    LoginManagerUtil::AddToDisconnect(
        Corvex::Client::OnDisconnect.Subscribe(_connection, [this] { _connection.EndAll(); }));
    auto done = std::make_shared<bool>(false);
    SailraceManager::RxData.Subscribe(_connection, [this, done](const SailraceManager::RacePtr& race) {
        // The flag is set only when a race has arrived and the tutorial is over, so earlier
        // updates are passed over and Init runs once per join.
        if (*done || !race || GameManager::InTutorial()) return;
        *done = true;
        MainThread::After(_connection, kSettle, [this] { Init(); });
    });
}

void SubscriptionTriggeredOffers::Init() {
    // Activate chooses by the state of the windows, so they must be loaded before the triggers are
    // attached.
    for (SubscriptionTriggeredOffer* offer : _offers) offer->Reload();
    GameManager::DroppedResult.Subscribe(_connection, [](const std::shared_ptr<const MDroppedResult>& result) {
        if (!result) return;
        // Only a count of exactly 3 triggers; 2 or 4 shields do not.
        if (result->ResultType == SlotType::Shield && GameManager::Data &&
            GameManager::Data->shields() == kFullShields) {
            Activate("Premium_addshield");
        }
        if (result->ResultType == SlotType::Fuel) {
            const auto* ship = SailraceManager::CurrentShip();
            if (ship && SailraceUtil::FuelCount(*ship) == kFullFuel) Activate("Premium_addbarrel");
        }
    });
    GameManager::RxData.Subscribe(_connection, [](const GameManager::Profile& profile) {
        // Fires on every profile update while shields are at zero; Show's timeout and CanRestart
        // keep that from reopening the popup each time.
        if (profile && profile->shields() == 0) Activate("Premium_noshield");
    });
    SailraceManager::RxData.Subscribe(_connection, [](const SailraceManager::RacePtr& race) {
        if (!race) return;
        const auto* ship = SailraceManager::CurrentShip();
        if (ship && ship->fuel() == 0) Activate("Premium_nobarrel");
    });
}

SubscriptionTriggeredOffer* SubscriptionTriggeredOffers::Get(const std::string& offerId) {
    if (!_instance) return nullptr;
    for (SubscriptionTriggeredOffer* offer : _instance->_offers) {
        if (offer->Id() == offerId) return offer;
    }
    return nullptr;
}

// An offer that is running or cooling down keeps its turn, and nothing is stopped. Failing that,
// the first offer whose past window allows CanNext passes the turn to the other one. Example:
// Premium2 has ended and its pause is over, so the result is Premium0 to open and Premium2 to
// stop. With no window at all, Premium2 comes first.
SubscriptionTriggeredOffers::Choice SubscriptionTriggeredOffers::Choose(
    const std::vector<SubscriptionTriggeredOffer*>& offers) {
    for (const SubscriptionTriggeredOffer* offer : offers) {
        if (offer->IsActive() || !offer->CanRestart()) return {offer->Id(), {}};
    }
    for (const SubscriptionTriggeredOffer* offer : offers) {
        if (offer->CanNext()) return {offer->Id() == Premium2 ? Premium0 : Premium2, offer->Id()};
    }
    return {Premium2, {}};
}

void SubscriptionTriggeredOffers::Activate(const std::string& tag) {
    if (!_instance || GameManager::InTutorial()) return;
    if (GameManager::Data && GameManager::Data->has_subscription()) return;
    if (!SailraceManager::Data) return;
    const Choice choice = Choose(_instance->_offers);
    // The old window has to be forgotten before the next one opens. If it stayed, a later call
    // could find both windows past and always take the first child, and the two would no longer
    // alternate.
    if (!choice.stop.empty()) {
        if (SubscriptionTriggeredOffer* stopped = Get(choice.stop)) stopped->Stop();
    }
    SubscriptionTriggeredOffer* offer = Get(choice.id);
    if (!offer) return;
    // An offer that is cooling down matches neither branch, so the trigger passes without effect.
    if (offer->IsActive()) {
        offer->Show();
    } else if (offer->CanRestart()) {
        // The prefix tells the offers apart in the tag: Premium_noshield becomes
        // 1_Premium_noshield for Premium0 and 2_Premium_noshield for any other choice.
        offer->Reset(std::string(choice.id == Premium0 ? "1_" : "2_") + tag);
    }
}

// --- The shop's banner ------------------------------------------------------------------------------------------

void SubscribeModel::Init() {
    SetActive(_subscribeBanner, true);
    SetActive(_claimBanner, false);
}

void SubscribeModel::Claim() {
    const MSubscription* subscription = GameManager::Subscription();
    if (!subscription) return;
    // Hidden at once, before the daily money is requested, so a second click cannot claim while
    // the timer update is still on its way.
    SetActive(_claimButton, false);
    UIElements::Current().Hide("Shop", "Main");
    GameManager::AcquireDailyMoney();
    GameManager::OpenFakeChest(static_cast<int>(ItemType::Money), subscription->DailyMoney, std::nullopt, kMoneyChest);
}

void SubscribeModel::AfterStart() {
    GameManager::OnSubscriptionBought.Subscribe(
        *this, [](const MSubscription*) { UIElements::Current().Hide("Shop", "Main"); });
    GameManager::RxData.Subscribe(*this, [this](const GameManager::Profile&) { UpdateSubscriptions(); });
    GameManager::RxDailyMoneyTime.Subscribe(
        *this, [this](const std::optional<std::chrono::milliseconds>& left) { UpdateTimer(left); });
}

void SubscribeModel::UpdateSubscriptions() {
    const MSubscription* subscription = GameManager::Subscription();
    SetActive(_claimBanner, subscription != nullptr);
    SetActive(_subscribeBanner, subscription == nullptr);
    if (subscription) SetText(_goldAmount, UtilFormating::GetShortMoneyString(subscription->DailyMoney));
}

// An empty value means no wait is left and the claim button shows; a value shows the countdown
// instead.
void SubscribeModel::UpdateTimer(const std::optional<std::chrono::milliseconds>& left) {
    SetActive(_waitPrizeButton, left.has_value());
    if (left) SetText(_timeAcceptPrize, SailraceUtil::Format(left));
    SetActive(_claimButton, !left.has_value());
}

// --- Benefits of a one-day VIP ----------------------------------------------------------------------------------

GettingVip* GettingVip::Instance = nullptr;
Command<> GettingVip::OnBorderChange;

void GettingVip::OnCreate() {
    Instance = this;
    // Each record in turn, so that the last one's values remain.
    ChestManager::OnShowOneDayVip.Subscribe(*this, [] {
        if (const MProject* project = GameModel::Project.get()) {
            for (const auto& record : project->Subscriptions) Show(*record);
        }
    });
}

void GettingVip::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GettingVip::Show(const MSubscription& record) {
    GettingVip* vip = Instance;
    if (!vip) return;
    SetText(vip->_fuelValue, "+" + std::to_string(record.Fuel));
    SetText(vip->_shieldValue, "+" + std::to_string(record.Shield));
    SetText(vip->_dailyMoneyValue, "+" + UtilFormating::GetShortMoneyString(record.DailyMoney));
    // Period counts days: a value of 1 gives 24 hours, which is 86,400,000 milliseconds.
    const auto period = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::hours(24) * record.Period);
    SetText(vip->_timer, MUtil::Tr("Shop.offer.timeleft") + " " + SailraceUtil::Format(period));
    SetText(vip->_freeSpinsBoostValue, "+" + std::to_string(record.FreeSpinsBoost));
    // The label's parent is switched, so that the whole row goes when there is no boost, not just
    // its number.
    if (Label* boost = vip->_freeSpinsBoostValue.TryGet(); boost && boost->GetNode().Parent()) {
        boost->GetNode().Parent()->SetActive(record.FreeSpinsBoost != 0);
    }
    SetText(vip->_addSpinsValue, "+" + std::to_string(record.AddSpins));
    const std::string prize = "+" + std::to_string(record.AttackRobberyPrize) + "%";
    SetText(vip->_attackValue, prize);
    SetText(vip->_robberyValue, prize);
    if (UIElement* popup = UIUtils::First("GettingVip", "Main")) popup->Show();
}

// The border listeners and the flight to the HUD are started before the popup is hidden; the
// one-day VIP chest popup is closed only if it is still visible.
void GettingVip::Hide() {
    if (Animator* animator = _myAnimator.TryGet()) animator->SetTrigger(_hideWinodw);
    OnBorderChange.Execute();
    if (ItemToHUD* flight = _flighToHud.TryGet()) flight->StartFlyToHud();
    if (UIElement* popup = UIUtils::First("GettingVip", "Main")) popup->Hide();
    if (UIElement* chest = UIUtils::First("OneDayVip", "Chest"); chest && chest->Visible()) chest->Hide();
}

}  // namespace sr
