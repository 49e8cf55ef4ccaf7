/*
 * Handles the moments when the player is short of coins: a popup sells a pack for a chest, a shop
 * button is pointed at a pack big enough for ship upgrades, and a popup's close can be reported as
 * a skip. Open fills the popup, arms the shared UseSkip flag and shows it; a completed store
 * purchase then goes through GameManager::Buy, whose answer hides the popup. Skip spends the flag
 * and executes OnSkip at most once for each arming.
 */
#include "shop/no_money_offer.h"

#include "base/log.h"
#include "config/game_model.h"
#include "config/m_util.h"
#include "config/records/m_offer.h"
#include "config/records/m_project.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "session/analyst.h"
#include "session/game_manager.h"
#include "session/login_manager_util.h"
#include "ship/ship_manager.h"
#include "shop/iap_button.h"
#include "shop/shop_offer_control.h"
#include "ui/busy_ui.h"

namespace sr {

NoMoneyForChest* NoMoneyForChest::Instance = nullptr;
Command<> SkipNoMoneyOffer::OnSkip;

void NoMoneyForChest::Open(const std::string& productId) {
    if (!Instance) {
        Log::Error("shop: no popup sells coins for a chest");
        return;
    }
    Instance->UpdateModel(productId);
    SkipNoMoneyOffer::UseSkip = true;
    Instance->_root->Show();
}

void NoMoneyForChest::OnCreate() {
    Instance = this;
    IAPButtonExt::RegisterOnPurchase(*_iapButton,
                                     [this](const StorePurchase& purchase) { HandlePurchaseComplete(purchase); });
    _iapButton->Clickable().AddListener(*this, [this] {
        Analyst::LogProductEvent("ui_coins_buy", Json{{"buy_coins_id", _iapButton->_productId},
                                                      {"buy_coins_value", IAPButtonExt::Price(*_iapButton)}});
    });
}

void NoMoneyForChest::HandlePurchaseComplete(const StorePurchase& purchase) {
    Log::Info("BUY product id {}", purchase.productId);
    // The popup may have been pointed at another pack since the sheet opened: the bought product decides.
    const MProject* project = GameModel::Project.get();
    const MShopOffer* offer = project ? project->ShopOffer(purchase.productId) : nullptr;
    if (!offer) {
        BusyUI::Hide();
        return HandleBuy(false);
    }
    // The handler has to dispose of its own subscription, which exists only after Subscribe
    // returns. The shared holder is filled by the assignment and kept alive by the captured copy,
    // so a single answer is handled and HandleBuy runs once.
    auto wait = std::make_shared<Subscription>();
    *wait = LoginManagerUtil::AddToDisconnect(
        GameManager::Buy(*offer, purchase.receipt, false).Subscribe(*this, [this, wait](const bool& ok) {
            wait->Dispose();
            HandleBuy(ok);
        }));
}

void NoMoneyForChest::OnDestroy() {
    // If another popup has registered since, its pointer must survive the destruction of this one.
    if (Instance == this) Instance = nullptr;
}

void NoMoneyForChest::UpdateModel(const std::string& productId) {
    BusyUI::Register(_iapButton->Clickable());
    const MProject* project = GameModel::Project.get();
    _model = project ? project->ShopOffer(productId) : nullptr;
    IAPButtonExt::UpdatePurchase(*_iapButton, productId);
    if (!_model) {
        Log::Error("No offers found for {}", productId);
        return;
    }
    if (_valueText) _valueText->SetText(MUtil::Value(*_model));
}

void NoMoneyForChest::HandleBuy(bool credited) {
    _root->Hide();
    if (!credited) {
        Log::Error("Server return fail result for product: {}", _iapButton->_productId);
        return;
    }
    Analyst::LogProductEvent("Purchase", Json{{"purchase_id", _iapButton->_productId},
                                              {"purchase_value", IAPButtonExt::Price(*_iapButton)}});
}

// Takes the first match in list order, not the smallest, so the order of the list matters. With
// counts of 100, 500 and 2000, a need of 300 gives the second pack and a need of 5000 falls back
// to the first.
std::string RoomLevelSoftOffer::Choose(const std::vector<std::string>& offers, std::int64_t need) {
    const MProject* project = GameModel::Project.get();
    if (!project) return {};
    for (const auto& id : offers) {
        if (const MShopOffer* offer = project->ShopOffer(id); offer && offer->Count >= need) return id;
    }
    // The first pack, as the list has it; nothing when the shop does not sell even that.
    if (!offers.empty() && project->ShopOffer(offers.front())) return offers.front();
    return {};
}

void RoomLevelSoftOffer::OnStart() {
    ShipManager::RxData.Subscribe(*this, [this](const ShipManager::ShipPtr&) { CheckMaxOffer(); });
}

void RoomLevelSoftOffer::CheckMaxOffer() {
    ShopOfferControl* control = _shopOfferControl.TryGet();
    if (!control) return;
    const std::string chosen = Choose(_offers, ShipManager::FindMaxUpgradePrice());
    if (chosen.empty()) return;
    if (!control->Model() || control->Model()->Id != chosen) control->UpdateModel(chosen);
}

void SkipNoMoneyOffer::Skip() {
    UIElement* root = _root.TryGet();
    auto done = [] {
        // The flag is cleared before OnSkip runs, so a listener that opens another popup can arm
        // it again.
        if (!UseSkip) return;
        UseSkip = false;
        OnSkip.Execute();
    };
    // With no popup on screen there is no closing to wait for, so the skip is reported at once.
    if (!root || !root->Visible()) return done();
    auto wait = std::make_shared<Subscription>();
    *wait = root->onOutFinish.Subscribe(*this, [wait, done] {
        wait->Dispose();
        done();
    });
    root->Hide();
}

}  // namespace sr
