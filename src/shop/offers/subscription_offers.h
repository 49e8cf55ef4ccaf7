#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "session/sailrace_handler.h"
#include "shop/offers/timed_window.h"

namespace sr {

class ItemToHUD;

class Animator;
class IapButton;
class Label;
class MSubscription;
class Node;
class ShopOfferControl;
class UIElement;

/// A popup or shop entry that presents one VIP subscription record (extra slots, daily coins, faster energy)
/// beside its store button.
class SubscriptionOffer : public SailraceHandler {
public:
    // Set by the scene.
    Ref<Label> _shieldSlotValue;
    Ref<Label> _fuelSlotValue;
    Ref<Node> _freeSpinBoost;
    Ref<Label> _freeSpinBoostValue;
    Ref<Node> _addSpins;
    Ref<Label> _addSpinsValue;
    Ref<Label> _robberyAttackPrize;
    Ref<Label> _dailyMoney;
    Ref<Label> _period;
    Ref<Node> _isBought;
    Ref<IapButton> _iapButton;
    Ref<ShopOfferControl> _control;
    /// The popup; by default the element on this node.
    Ref<UIElement> _uiElement;

    void UpdateOffer();
    [[nodiscard]] const MSubscription* Offer() const { return _offer; }

protected:
    void Init() override;
    void CompleteJoin() override;
    virtual void Cancel();

    const MSubscription* _offer = nullptr;
};

/// A VIP popup as a timed offer: an action window, a restart time and a pause before it is shown again.
class SubscriptionTriggeredOffer : public SubscriptionOffer, public TimedWindow {
public:
    // Set by the scene.
    Ref<Label> _timer;
    // Set by `SubscriptionTriggeredOffers`.
    Ref<Node> Button;
    Ref<Label> ButtonText;

    [[nodiscard]] const std::string& Id() const;

    void Show();
    void Reset(const std::string& tag);
    void UpdateTimer();
    void CheckAction();
    void Save();
    void Stop();
    void Reload();

protected:
    void Init() override;
    void Cancel() override;

private:
    std::int64_t _timeout = 0;  // UTC ticks; no pause before it
};

/// Opens the VIP timed offers when the player fills or empties the shield or fuel slots during a race.
class SubscriptionTriggeredOffers : public Component {
public:
    static constexpr const char* Premium0 = "com.marlowind.premium.0";
    static constexpr const char* Premium2 = "com.marlowind.premium.2";

    static void Activate(const std::string& tag);
    [[nodiscard]] static SubscriptionTriggeredOffer* Get(const std::string& offerId);

    /// Which offer a trigger opens: the one busy with a window or cool-down, else the other one after an offer
    /// whose window ended unnoticed, else `Premium2`.
    struct Choice {
        std::string id;
        std::string stop;  // the offer to stop first; empty for none
    };
    [[nodiscard]] static Choice Choose(const std::vector<SubscriptionTriggeredOffer*>& offers);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnCompleteJoin();
    void Init();

    std::vector<SubscriptionTriggeredOffer*> _offers;
    Scope _connection;
};

/// The VIP banner of the shop: subscribe, or claim the daily coins, with a countdown to the next ones.
class SubscribeModel : public SailraceHandler {
public:
    // Set by the scene.
    Ref<Node> _subscribeBanner;
    Ref<Node> _claimBanner;
    Ref<Node> _claimButton;
    Ref<Label> _goldAmount;
    Ref<Node> _waitPrizeButton;
    Ref<Label> _timeAcceptPrize;

    void Claim();

protected:
    void Init() override;
    void AfterStart() override;

private:
    void UpdateSubscriptions();
    void UpdateTimer(const std::optional<std::chrono::milliseconds>& left);
};

/// The popup that lists the VIP benefits when a one-day VIP comes out of a chest.
class GettingVip : public Component {
public:
    static GettingVip* Instance;
    static Command<> OnBorderChange;

    // Set by the scene.
    Ref<Label> _fuelValue;
    Ref<Label> _shieldValue;
    Ref<Label> _dailyMoneyValue;
    Ref<Label> _freeSpinsBoostValue;
    Ref<Label> _addSpinsValue;
    Ref<Label> _attackValue;
    Ref<Label> _robberyValue;
    Ref<Label> _timer;
    Ref<Animator> _myAnimator;
    /// Flies the VIP badge to the HUD's avatar, which the HUD sets as its target.
    Ref<ItemToHUD> _flighToHud;
    std::string _hideWinodw = "Hide";

    static void Show(const MSubscription& record);
    void Hide();

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace sr
