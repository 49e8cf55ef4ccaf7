/*
 * Connects one store button to the configuration record it sells and sees its purchase through to
 * the end. `OnCreate` wires the button, and the `UpdateModel` overloads choose the record and
 * refresh the texts. A finished store purchase passes through `HandlePurchaseComplete` to the game
 * server, whose answer ends in `HandleBuy`. A recovered purchase skips that path and closes the
 * popup directly.
 */
#include "shop/shop_offer_control.h"

#include "base/log.h"
#include "config/game_model.h"
#include "config/m_util.h"
#include "config/records/m_offer.h"
#include "config/records/m_project.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/label.h"
#include "session/analyst.h"
#include "session/game_manager.h"
#include "session/login_manager_util.h"
#include "shop/iap_button.h"
#include "ui/busy_ui.h"

namespace sr {

// The first match wins, in the order shop entry, subscription, promo. Promos are compared by both
// their own id and their store id, so either form finds them. The result points into the loaded
// configuration; null also means that none is loaded.
const MPurchase* ShopOfferControl::Find(const std::string& productId) {
    const MProject* project = GameModel::Project.get();
    if (!project) return nullptr;
    if (const MShopOffer* offer = project->ShopOffer(productId)) return offer;
    if (const MSubscription* subscription = project->Subscription(productId)) return subscription;
    for (const auto& promo : project->Promos) {
        if (promo->Id == productId || promo->StoreSpecificId() == productId) return promo.get();
    }
    return nullptr;
}

void ShopOfferControl::OnCreate() {
    // A button set by the scene takes precedence over one on the same node. The other methods
    // dereference it unchecked, so having neither stops here.
    if (!_iapButton) _iapButton = GetNode().Get<IapButton>();
    if (!_iapButton) throw std::runtime_error("a shop offer control needs a store button beside it");
    BusyUI::Register(_iapButton->Clickable());
    IAPButtonExt::RegisterOnPurchase(*_iapButton,
                                     [this](const StorePurchase& purchase) { HandlePurchaseComplete(purchase); });
    if (_registerClick) IAPButtonExt::RegisterClick(*_iapButton);
    // With the flag off, `_model` stays null until a caller picks a record through one of the
    // `UpdateModel` overloads.
    if (_updateModelOnAwake) GameModel::Check(*this, [this] { UpdateModel(); });
    // A purchase of this button whose answer went with the connection is credited at the next join: the popup
    // then ends as after a fresh purchase, without the success window that the recovery does not show.
    GameManager::OnPurchaseRecovered.Subscribe(*this, [this](const MPurchase* record) {
        // Records are compared by address, which works because `Find` returns the configuration's
        // own objects. The button's product is tried as well, since `_model` may be null or a
        // different record.
        if (!record || (record != _model && record != Find(_iapButton->_productId))) return;
        if (UIElement* root = _root.TryGet()) root->Hide();
        onComplete.Raise();
    });
}

void ShopOfferControl::HandlePurchaseComplete(const StorePurchase& purchase) {
    Log::Info("BUY product id {}", purchase.productId);
    // The button may have been pointed elsewhere since the sheet opened: the bought product decides. Without a
    // record the busy overlay would stay for good, so it goes here and the purchase takes the failure path.
    const MPurchase* record = Find(purchase.productId);
    // Covers a record handed in directly with `UpdateModel(record, productId)`, which a lookup by
    // product id may not find.
    if (!record) record = _model;
    if (!record) {
        BusyUI::Hide();
        return HandleBuy(false);
    }
    auto wait = std::make_shared<Subscription>();
    *wait = LoginManagerUtil::AddToDisconnect(
        GameManager::Buy(*record, purchase.receipt, false).Subscribe(*this, [this, wait](const bool& ok) {
            wait->Dispose();
            HandleBuy(ok);
        }));
}

void ShopOfferControl::UpdateModel() {
    if (LoadModel(_iapButton->_productId)) UpdateValue();
}

// The button is pointed at the product before the lookup, so an unknown id still changes the
// button while the texts stay as they were.
void ShopOfferControl::UpdateModel(const std::string& productId) {
    IAPButtonExt::UpdatePurchase(*_iapButton, productId);
    if (LoadModel(productId)) UpdateValue();
}

// Takes the caller's record without a lookup. Only its address is kept, so it must outlive its use
// here.
void ShopOfferControl::UpdateModel(const MPurchase& record, const std::string& productId) {
    _model = &record;
    IAPButtonExt::UpdatePurchase(*_iapButton, productId);
    UpdateValue();
}

bool ShopOfferControl::LoadModel(const std::string& productId) {
    // A failed lookup also clears the previous record, so `Model()` then returns null.
    _model = Find(productId);
    if (!_model) Log::Error("No offers found for {}", productId);
    return _model != nullptr;
}

void ShopOfferControl::UpdateValue() {
    IAPButtonExt::UpdatePurchase(*_iapButton);
    if (_saleText) _saleText->SetText(IAPButtonExt::Sale(*_iapButton, _salePercent));
    const MProject* project = GameModel::Project.get();
    // Only shop entries have a value to print; for a subscription or promo the lookup gives null
    // and the value label is left alone.
    const MShopOffer* entry = project && _model ? project->ShopOffer(_model->Id) : nullptr;
    if (!_valueText || !entry) return;
    const std::string value = MUtil::Value(*entry);
    _valueText->SetText(_format.empty() ? value : MUtil::Format(_format, {value}));
}

void ShopOfferControl::HandleBuy(bool credited) {
    // The popup closes on failure as well; only a credited purchase goes on to analytics and
    // `onComplete`.
    if (UIElement* root = _root.TryGet()) root->Hide();
    if (!credited) {
        Log::Error("Server return fail result for product: {}", _iapButton->_productId);
        return;
    }
    Analyst::LogEvent("Purchase", Json{{"purchase_id", _model ? _model->Id : _iapButton->_productId},
                                       {"purchase_value", IAPButtonExt::Price(*_iapButton)}});
    onComplete.Raise();
}

}  // namespace sr
