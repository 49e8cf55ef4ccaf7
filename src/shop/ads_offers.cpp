/*
 * Decides when the free coin and energy video buttons appear, and runs the small window that names
 * the amount. A HUD button listens to the profile, ship, page, video and shop events, and each of
 * them leads to SwitchOfferButton, which works out the whole answer again from current state.
 * Present then animates only real changes of that answer. The shop's controller is simpler: it
 * switches its two nodes directly by the AdsManager checks, and its taps go straight to acquiring
 * a reward.
 */
#include "shop/ads_offers.h"

#include <algorithm>

#include "base/clock.h"
#include "base/random.h"
#include "config/game_model.h"
#include "config/records/m_project.h"
#include "config/records/m_ship.h"
#include "config/util_formating.h"
#include "engine/animation/tween.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "protocol/sailrace.pb.h"
#include "session/analyst.h"
#include "session/game_manager.h"
#include "ship/ship_manager.h"
#include "shop/ads_manager.h"
#include "shop/offers/triggered_offers.h"
#include "slot/raids/event_controller.h"
#include "ui/ui_navigation.h"
#include "ui/ui_utils.h"

namespace sr {
namespace {

constexpr Seconds kLeave{0.25};
constexpr Seconds kArrive{0.3};

}  // namespace

void ResourcesOfferByAdsModel::OnCreate() {
    // The scene may leave either button unset, hence the null test.
    for (Button* button : {_closeButton.TryGet(), _showAdsButton.TryGet()}) {
        if (button) button->AddListener(*this, [this] { Hide(); });
    }
}

void ResourcesOfferByAdsModel::Show(const std::string& amount) {
    if (_addedResourceByAds) _addedResourceByAds->SetText(amount);
    _root->Show();
}

void ResourcesOfferByAdsModel::Hide() {
    _root->Hide();
}

void ResourceOfferByAdvertisement::OnCreate() {
    // Matches the initial `_offered` of false. Present returns early when nothing changes, so a
    // button left active by the scene would otherwise stay visible without an offer.
    _button->SetActive(false);
    _window->Hide();
    auto* button = _button->Get<Button>();
    if (button) {
        button->RemoveAllListeners();
        button->AddListener(*this, [this] {
            // The text is built at the tap, so it shows the worth the server sent last.
            _window->Show(_moneyOffer ? "+" + UtilFormating::GetShortMoneyString(AdsManager::Money)
                                      : "+" + std::to_string(AdsManager::Energy));
        });
    }
    // Each picture may show from the room the configuration gives it.
    GameModel::Check(*this, [this] {
        const MProject* project = GameModel::Project.get();
        if (!project) return;
        for (const auto& resource : project->CabinResources) {
            // A picture whose id has no configured resource keeps its own Cabin, which is 0 unless
            // the scene set it.
            const auto it = std::find_if(_sprites.begin(), _sprites.end(),
                                         [&resource](const IconSprite& sprite) { return sprite.Id == resource->Id; });
            if (it != _sprites.end()) it->Cabin = resource->Cabin;
        }
    });
    auto check = [this] { SwitchOfferButton(); };
    GameManager::RxData.Subscribe(*this, [check](const GameManager::Profile&) { check(); });
    ShipManager::RxData.Subscribe(*this, [check](const ShipManager::ShipPtr&) { check(); });
    UINavigation::RxCurrent.Subscribe(*this, [check](const UINavigation::Page&) { check(); });
    AdsManager::IsLoad.Subscribe(*this, [check](const bool& load) {
        // Only a video becoming available asks for a check here; losing one is noticed at the next
        // check from another source.
        if (load) check();
    });
    AdsManager::OnChanged.Subscribe(*this, check);
    if (_moneyOffer) EventController::Blocked.Subscribe(*this, [check](const bool&) { check(); });
    // The shop page has its own free coins and energy, and its close button sits where these buttons do.
    UIUtils::OnInAnimationsStart(*this, "Shop", "Main", check);
    UIUtils::OnOutAnimationsFinish(*this, "Shop", "Main", check);
}

// FindMinUpgradePrice leaves the wall out, so a wall that cannot be raised is looked at separately
// as a reason to offer coins.
bool ResourceOfferByAdvertisement::WallStuck() {
    const auto& ship = ShipManager::Data;
    const MShipRoom* room = ShipManager::RoomModel;
    if (!ship || !room || !ship->has_wallupgrade()) return false;
    // States count from 0: with five records, current 3 gives 4 and a level is left, while current
    // 4 gives 5 and the wall is at its top.
    const bool last = ship->wallupgrade().current() + 1 >= static_cast<int>(room->WallUpgrade.Data.size());
    return !last && !ShipManager::CanUpgradeWall();
}

void ResourceOfferByAdvertisement::SwitchOfferButton() {
    const auto& profile = GameManager::Data;
    // Until both the profile and the ship have arrived, the button stays as it is.
    if (!profile || !ShipManager::Data) return;
    const std::int64_t now = Clock::LocalNow();
    const int room = ShipManager::CurrentRoom.Get();
    // Neither button comes over a cut-scene, an event card or the shop page.
    const bool allowed = !(TriggeredOffers::InCutScene && TriggeredOffers::InCutScene()) &&
                         !EventController::Blocked.Get() && !UIUtils::IsVisible("Shop", "Main");
    bool show = false;
    if (_moneyOffer) {
        if (AdsManager::Money > 0 && _amount) {
            _amount->SetText("+" + UtilFormating::GetShortMoneyString(AdsManager::Money));
        }
        const std::int64_t cheapest = ShipManager::FindMinUpgradePrice();
        // A price of 0 means that no piece can be raised, which is not a shortage. At a cheapest
        // price of 500, 499 coins are short and 500 are not.
        const bool shortOfCoins = cheapest != 0 && profile->Money() < cheapest;
        show = allowed && (shortOfCoins || WallStuck()) && AdsManager::CheckMoneyAd();
    } else {
        if (AdsManager::Energy > 0 && _amount) _amount->SetText("+" + std::to_string(AdsManager::Energy));
        show = profile->Energy() < kLowEnergy && AdsManager::CheckEnergyAd() && allowed;
    }
    // Checks come with many events, so the picture is held for the timeout rather than drawn anew
    // each time. The first check draws one at once, because the stored time starts at 0.
    if (now > _iconUpdate) {
        std::vector<const IconSprite*> allowed;
        for (const auto& sprite : _sprites) {
            if (sprite.Cabin <= room) allowed.push_back(&sprite);
        }
        if (!allowed.empty() && _icon) {
            const int pick = Random::Range(0, static_cast<int>(allowed.size()) - 1);
            _icon->SetSprite(allowed[static_cast<std::size_t>(pick)]->Icon);
        }
        _iconUpdate = now + Ticks(_iconUpdateTimeout).count();
    }
    Present(show);
}

void ResourceOfferByAdvertisement::Present(bool show) {
    // Repeated checks with the same answer must not restart a running animation.
    if (show == _offered) return;
    _offered = show;
    Node& node = *_button;
    if (show) {
        node.SetActive(true);
        node.SetScale({0, 0});
        Animate(node).Scale({1, 1}, kArrive).Ease(Ease::OutBack);
        if (auto* button = node.Get<Button>()) button->SetInteractable(true);
        return;
    }
    // The button leaves: it shrinks away and stops taking taps.
    if (auto* button = node.Get<Button>()) button->SetInteractable(false);
    Animate(node).Scale({0, 0}, kLeave).Ease(Ease::InQuad).Then([this] {
        // The offer may have returned during the shrinking; the node is then in use again and must
        // stay active.
        if (!_offered) _button->SetActive(false);
    });
}

void FreeOfferController::OnCreate() {
    AdsManager::OnChanged.Subscribe(*this, [this] { Check(); });
    AdsManager::IsLoad.Subscribe(*this, [this](const bool& load) {
        if (load) Check();
    });
    // Sets both nodes at once, without waiting for the first event.
    Check();
}

void FreeOfferController::Check() {
    if (_activateMoney) _activateMoney->SetActive(AdsManager::CheckMoneyAd());
    if (_activateEnergy) _activateEnergy->SetActive(AdsManager::CheckEnergyAd());
}

void FreeOfferController::FreeSpin() {
    // Logs the tap itself, whether or not a video follows; Acquire logs its own event only after a
    // watched one.
    Analyst::LogEvent("ui_adsenergy_shop");
    AdsManager::AcquireEnergyAd();
}

void FreeOfferController::FreeMoney() {
    Analyst::LogEvent("ui_adscoin_shop");
    AdsManager::AcquireMoneyAd();
}

}  // namespace sr
