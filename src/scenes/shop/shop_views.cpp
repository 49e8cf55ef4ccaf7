/*
 * Runs the shop's tab switching and builds its popup windows: chest odds, ship comparison, the
 * coin shortfall, and the video offers with their buttons on the canvas. Each builder lays out a
 * window, puts a controller on a sibling node and hands it references to the labels, images and
 * buttons it will fill. Later a static Show call on the chest or ship controller goes through the
 * shared Instance, writes the record's values into those widgets and only then shows the window,
 * or quietly does nothing if no instance exists. Ship purchases come back through the store
 * button's callback, which passes the matching record and receipt to GameManager before the window
 * closes.
 */
#include "scenes/shop/shop_views.h"

#include <array>
#include <cmath>
#include <utility>

#include "config/game_model.h"
#include "config/m_util.h"
#include "config/records/m_chest.h"
#include "config/records/m_game_item.h"
#include "config/records/m_offer.h"
#include "config/records/m_project.h"
#include "config/records/m_ship.h"
#include "engine/assets/assets.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "engine/widgets/layout_group.h"
#include "net/client.h"
#include "platform/links.h"
#include "scenes/kit/kit.h"
#include "scenes/main/live_text.h"
#include "scenes/ship/cut_scene_controller.h"
#include "session/analyst.h"
#include "session/game_manager.h"
#include "session/login_manager_util.h"
#include "ship/ship_manager.h"
#include "shop/ads_manager.h"
#include "shop/ads_offers.h"
#include "shop/iap_button.h"
#include "shop/no_money_offer.h"
#include "shop/shop_catalog.h"
#include "shop/shop_model.h"
#include "shop/store_purchases.h"
#include "ui/busy_ui.h"
#include "ui/ui_settings.h"

namespace sr::scenes {

using kit::Place;
using kit::Tone;

namespace {

constexpr const char* kSupportMail = "support@sailrace.example";
// The three arrays here are parallel: index i gives a row's type, the last part of its text key
// and its icon. A new kind needs an entry at the same index in each, since BuildChestInfo walks
// them with one counter. An item type absent from this list gets no row in the chest window.
constexpr std::array kChanceRows{ItemType::Money, ItemType::Energy, ItemType::Shield, ItemType::Card,
                                 ItemType::Food,  ItemType::Xp,     ItemType::Coupon};
constexpr std::array kChanceNames{"Coins", "Energy", "Shields", "Cards", "Food", "Xp", "Coupon"};
constexpr std::array kChanceIcons{"item_money", "item_energy", "item_shield", "item_card",
                                  "item_food",  "item_xp",     "item_coupon"};
// The pitch of one row including its gap: plaques are built 10 shorter, at 76, and the layout adds
// a spacing of 10. Seven rows thus need a box 602 high, so this value and the spacing have to
// change together.
constexpr float kRowHeight = 86;
// The video buttons sit on the slot page's left, under the header's side icons.
constexpr Vec2 kVideoButton{150, 150};
// The pictures a video button takes turns with, by cabin resource id; each shows from the room it is given.
constexpr std::array<std::pair<const char*, const char*>, 2> kEnergyIcons{{
    {"ads.energy.barrel", "items/item_energy"},
    {"ads.energy.crate", "items/item_energylimit"},
}};
// Kept the same type and length as the energy table, because BuildVideoOffer picks one of the two
// in a single conditional expression.
constexpr std::array<std::pair<const char*, const char*>, 2> kMoneyIcons{{
    {"ads.money.purse", "kit/icon_sack"},
    {"ads.money.strongbox", "items/item_money"},
}};

// The key is used twice: translated once for the starting text, then given to Live to tie the
// label to it.
Label& LiveBody(Node& parent, std::string name, const Place& place, const char* key, float size = kit::sizes::kBody) {
    return Live(kit::Body(parent, std::move(name), place, MUtil::Tr(key), size), key);
}

// The caption is found by searching the button's children and is dereferenced at once, so this
// relies on kit::TextButton having created a label.
Button& LiveButton(Node& parent, std::string name, Tone tone, const Place& place, const char* key, float size = 52) {
    Button& button = kit::TextButton(parent, std::move(name), tone, place, MUtil::Tr(key), size);
    Live(*button.GetNode().GetInChildren<Label>(true), key);
    return button;
}

// The caption starts empty because the label is handed to the IapButton, which sits on the same
// node as the button it drives. Callers bind a product to it or give it to a controller that does.
IapButton& StoreButtonOn(Node& parent, const Place& place) {
    Button& buy = kit::TextButton(parent, "BuyButton", Tone::Green, place, "", 56);
    auto& iap = buy.GetNode().Add<IapButton>();
    iap.Bind(buy, buy.GetNode().GetInChildren<Label>(true));
    return iap;
}

/// The node that holds a window's behaviour: beside the window, so that it runs while the window is hidden and off.
Node& Behaviour(Node& window) {
    // The node becomes a child of the window's parent, so the window must already be attached to
    // one.
    return kit::Box(*window.Parent(), window.Name() + "Behaviour", Place::Fill());
}

}  // namespace

// --- Tabs ------------------------------------------------------------------------------------------------------

void ShopTabs::Add(UIElement& element, Image& face, Button& button) {
    // Order matters: the first tab added is the one the page falls back to. Tabs have to be added
    // before OnCreate, which attaches click listeners only to those in the list at that moment.
    _tabs.push_back({element, face, button});
}

// A tab button merely shows its element; the actual switch happens in the showCalled handler. A
// tab opened by name from elsewhere in the game therefore takes the same path as a click, and the
// two can't drift apart.
void ShopTabs::OnCreate() {
    for (const Tab& tab : _tabs) {
        UIElement* element = tab.element.TryGet();
        tab.button->AddListener(*this, [element] { element->Show(); });
    }
    UIElements::Current().showCalled.Subscribe(*this, [this](const std::string& name, const std::string& category) {
        // The category alone doesn't identify a tab, as the chest information and ship windows are
        // built under "Shop" too. A name that matches no tab falls through and changes nothing.
        if (category != "Shop") return;
        for (const Tab& tab : _tabs) {
            if (tab.element->name == name) return Choose(name);
        }
    });
    UIElements::Current().showCalled.Subscribe(*this, [this](const std::string& name, const std::string& category) {
        // The page opened on its own starts on the first tab.
        if (name != "Shop" || category != "Main" || _choosing) return;
        // A tab that is still visible is kept when the page reopens; the first one is shown only
        // when none is.
        for (const Tab& tab : _tabs) {
            if (tab.element->Visible()) return;
        }
        if (!_tabs.empty()) _tabs.front().element->Show(true);
    });
}

// Brings up the page behind a tab that is being shown, then marks that tab's face and hides the
// others. The flag is raised around the page's Show because that call reaches the second handler
// in OnCreate, which would otherwise see no visible tab and could open the first one over the one
// asked for.
void ShopTabs::Choose(const std::string& name) {
    _choosing = true;
    UIElements::Current().Show("Shop", "Main");
    _choosing = false;
    for (const Tab& tab : _tabs) {
        const bool chosen = tab.element->name == name;
        tab.face->SetSprite(Assets::GetSprite(chosen ? "shop/tab" : "shop/tab_off"));
        // The chosen element isn't shown here, since its own Show call is what led to this method.
        // Tabs already hidden are skipped, so they get no needless Hide.
        if (!chosen && tab.element->Visible()) tab.element->Hide(true);
    }
}

// --- Chest information -----------------------------------------------------------------------------------------

void ChestInfoController::Show(const std::string& nameKey, const MChest* chest) {
    if (Instance) Instance->ShowWindow(nameKey, chest);
}

void ChestInfoController::OnDestroy() {
    // Cleared only if it still points here, so destroying an old controller doesn't unhook a newer
    // one.
    if (Instance == this) Instance = nullptr;
}

void ChestInfoController::ShowWindow(const std::string& nameKey, const MChest* chest) {
    // Without a chest the window stays as it was, neither filled nor shown.
    if (!chest) return;
    if (_name) _name->SetText(MUtil::Tr(nameKey));
    if (_image) {
        // A chest's art is named after the last part of its id ("Chest.ShopChest.wood" is "Chest_wood").
        const std::string kind = chest->Id.substr(chest->Id.rfind('.') + 1);
        // An id without a dot is used whole: rfind returns npos, and adding one wraps it to 0. If
        // no sprite exists under the built name, the picture comes from the game model instead.
        SpritePtr art = Assets::GetSprite("chests/Chest_" + kind);
        _image->SetSprite(art ? art : GameModel::Sprite(chest));
    }
    _uiElement->Show();
    // Every row is switched off first, so kinds from the chest shown before don't linger; the loop
    // below turns on just those this chest holds.
    for (Parameter& row : _parameters) row._parent->SetActive(false);
    for (const auto& item : chest->Items) {
        for (Parameter& row : _parameters) {
            // Both sides are the ItemType cast to int, as stored by BuildChestInfo. The first
            // matching row wins, so if a chest lists one type twice, the later entry overwrites
            // the percentage of the earlier.
            if (row._type != static_cast<int>(item->Type)) continue;
            row._parent->SetActive(true);
            // Chances are already on a scale of 0 to 100. In the default rounding mode halves go
            // to the even neighbour: 12.5 reads "12%" and 13.5 reads "14%", while 0.4 reads "0%".
            // The rounded figures needn't add up to 100.
            row._procentText->SetText(std::to_string(static_cast<int>(std::nearbyint(item->Chance))) + "%");
            break;
        }
    }
}

void BuildChestInfo(Node& canvas) {
    kit::Window window = kit::PopupWindow(canvas, "ChestInfo", "Shop", {860, 1100}, MUtil::Tr("Shop.ChestInfo.Title"));
    Live(*window.title, "Shop.ChestInfo.Title");
    auto& info = Behaviour(*window.root).Add<ChestInfoController>();
    info._uiElement = *window.element;
    info._name = kit::Title(*window.body, "Name", Place::Top(-10, {700, 80}), "", 56);
    Image& picture = kit::Picture(*window.body, "Picture", "icon_chest", Place::Top(-100, {260, 230}));
    picture.preserveAspect = true;
    info._image = picture;
    // The rows of the kinds a chest holds close up under one another.
    Node& rows = kit::Box(*window.body, "Rows", Place::Top(-350, {700, kRowHeight * kChanceRows.size()}));
    auto& layout = rows.Add<LayoutGroup>();
    layout.axis = LayoutGroup::Axis::Vertical;
    layout.spacing = 10;
    layout.childAlignment = {0.5f, 1};
    // Creates one row per kind up front; ShowWindow later only toggles rows and sets their
    // percentages. The icon given to kit::Picture is replaced on the next line by the kind's own
    // sprite.
    for (std::size_t i = 0; i < kChanceRows.size(); ++i) {
        const ItemType type = kChanceRows[i];
        Node& row = kit::Plaque(rows, "Row" + std::to_string(i), Place::Center({0, 0}, {700, kRowHeight - 10}));
        Image& icon = kit::Picture(row, "Icon", "icon_coin", Place::Center({-290, 0}, {70, 70}));
        icon.SetSprite(Assets::GetSprite(std::string("items/") + kChanceIcons[i]));
        icon.preserveAspect = true;
        const std::string key = std::string("Shop.Item.") + std::string(kChanceNames[i]);
        Label& name = Live(kit::Body(row, "Name", Place::Center({-40, 0}, {380, 70}), MUtil::Tr(key), 38), key);
        name.SetAlign(TextAlign::Left);
        Label& percent = kit::Title(row, "Percent", Place::Center({250, 0}, {170, 70}), "", 48);
        info._parameters.push_back({static_cast<int>(type), row, percent});
    }
}

// --- Ship comparison -------------------------------------------------------------------------------------------

void ShopShipPopupView::OnCreate() {
    Instance = this;
    // Losing the connection closes the window.
    Corvex::Client::OnDisconnect.Subscribe(*this, [this] { _root->Hide(); });
    // Runs when the store reports a purchase. The product id is looked up among the known purchase
    // records; when there is none, nothing is granted, and the busy overlay and the window are
    // both taken down.
    IAPButtonExt::RegisterOnPurchase(*Button, [this](const StorePurchase& purchase) {
        const MPurchase* record = StorePurchases::Record(purchase.productId);
        if (!record) {
            BusyUI::Hide();
            _root->Hide();
            return;
        }
        // The callback has to end the very subscription that is created around it, so the handle
        // lives in a shared holder that the callback captures. Once Buy answers, the disconnect
        // registration is disposed of and the window hides.
        auto wait = std::make_shared<Subscription>();
        *wait = LoginManagerUtil::AddToDisconnect(
            GameManager::Buy(*record, purchase.receipt, false).Subscribe(*this, [this, wait](const bool&) {
                wait->Dispose();
                _root->Hide();
            }));
    });
}

void ShopShipPopupView::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ShopShipPopupView::Show(const MShopOffer& offer) {
    if (!Instance) return;
    ShopShipPopupView& view = *Instance;
    const MShip* own = ShipManager::Model;
    // With no current ship, the comparison uses the project's default one. If the project isn't
    // loaded either, the left column is not filled.
    if (!own && GameModel::Project) own = GameModel::Project->Default();
    view.MyShipText->SetText(MUtil::Tr("Shop.MyShip"));
    if (own) {
        std::string id = own->Id;
        // Turns a ship id into the last part of its shop entry's id: "Ship_brig" becomes "brig",
        // which is then appended to the product prefix. An id without the "Ship_" prefix is used
        // unchanged.
        if (id.rfind("Ship_", 0) == 0) id.erase(0, 5);
        // The own ship's picture is that of its shop entry, which the starting ship has too.
        view.MyShipIcon->SetSprite(ShopModel::GetShipSprite("com.marlowind.ship." + id));
        view.MyShipName->SetText(own->Title());
        view.MySpeed->SetText(std::to_string(own->Speed));
    }
    if (const MShip* next = offer.Ship()) {
        view.NextShipIcon->SetSprite(ShopModel::GetShipSprite(offer.Id));
        view.NextShipName->SetText(next->Title());
        view.NextShipSpeed->SetText(std::to_string(next->Speed));
    }
    // Binds the shared store button to this offer's product before the window appears, because the
    // same window and button serve every ship offer.
    IAPButtonExt::UpdatePurchase(*view.Button, offer.Id);
    view._root->Show();
}

// Builds two matching columns, the player's ship on the left and the offered one on the right, and
// stores each column's widgets in the fields that ShopShipPopupView::Show fills.
void BuildShipPopup(Node& canvas) {
    kit::Window window = kit::PopupWindow(canvas, "ShipPopup", "Shop", {960, 1000}, MUtil::Tr("Shop.Ship.Title"));
    Live(*window.title, "Shop.Ship.Title");
    auto& view = Behaviour(*window.root).Add<ShopShipPopupView>();
    view._root = *window.element;
    Node& body = *window.body;
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -220 : 220;
        Node& column = kit::Plaque(body, side == 0 ? "Mine" : "Next", Place::Top(-20, {400, 600}));
        // Moves the column off centre. Each is 400 wide, so centres at -220 and 220 put the inner
        // edges at -20 and 20, leaving a gap of 40.
        column.SetAnchoredPosition({x, -20});
        Label& caption =
            LiveBody(column, "Caption", Place::Top(-16, {360, 60}), side == 0 ? "Shop.MyShip" : "Shop.NextShip", 38);
        // Only the left caption is kept, since Show sets its text again; the right one relies on
        // its key alone.
        if (side == 0) view.MyShipText = caption;
        Image& icon = kit::Picture(column, "Icon", "icon_coin", Place::Top(-90, {340, 260}));
        icon.preserveAspect = true;
        Label& name = kit::Title(column, "Name", Place::Top(-370, {360, 80}), "", 48);
        LiveBody(column, "SpeedWords", Place::Top(-460, {360, 50}), "Shop.Badge.Speed", 34);
        Label& speed = kit::Title(column, "Speed", Place::Top(-510, {360, 70}), "", 60);
        (side == 0 ? view.MyShipIcon : view.NextShipIcon) = icon;
        (side == 0 ? view.MyShipName : view.NextShipName) = name;
        (side == 0 ? view.MySpeed : view.NextShipSpeed) = speed;
    }
    IapButton& buy = StoreButtonOn(body, Place::Bottom(30, {420, 140}));
    view.Button = buy;
    BusyUI::Register(buy.Clickable());
}

// --- Coins short for a chest -----------------------------------------------------------------------------------

void BuildNoMoneyForChest(Node& canvas) {
    kit::Window window = kit::PopupWindow(canvas, "NoMoneyChest", "Chest", {860, 900}, MUtil::Tr("Shop.NoMoney.Title"));
    Live(*window.title, "Shop.NoMoney.Title");
    // The UI element is renamed after the window is built, so code that opens it by name must ask
    // for "NoMoney", not the "NoMoneyChest" it was built with.
    window.element->name = "NoMoney";
    Node& body = *window.body;
    LiveBody(body, "Text", Place::Top(-20, {720, 130}), "Shop.NoMoney.Text");
    Image& picture = kit::Picture(body, "Picture", "icon_coin", Place::Top(-170, {300, 280}));
    picture.SetSprite(Assets::GetSprite("shop/coin_pack_3"));
    picture.preserveAspect = true;
    Label& value = kit::Title(body, "Value", Place::Top(-470, {600, 90}), "", 72);
    IapButton& buy = StoreButtonOn(body, Place::Bottom(30, {420, 140}));
    Node& behaviour = Behaviour(*window.root);
    auto& offer = behaviour.Add<NoMoneyForChest>();
    offer._root = *window.element;
    offer._iapButton = buy;
    offer._valueText = value;
    auto& skip = behaviour.Add<SkipNoMoneyOffer>();
    skip._root = *window.element;
    // The close button's ready-made listeners are dropped so that closing goes through
    // SkipNoMoneyOffer alone. The new listener holds a reference to that component, which must
    // therefore live at least as long as the button.
    window.close->RemoveAllListeners();
    window.close->AddListener(*window.close, [&skip] { skip.Skip(); });
}

// --- Failure ---------------------------------------------------------------------------------------------------

void PurchaseFailed::SendEmail() {
    _root->Hide();
    Analyst::LogEvent("ui_ContactSupport");
    // The player's client id goes into the subject, so that support can tell whose message it is.
    const std::string subject = "Sailrace Dash // Support // " + std::to_string(Corvex::Client::Id.load());
    // Subject and body are escaped because they sit in the query part of a mailto link, where a
    // raw space or "&" would break the link or start a new field.
    Links::Open(std::string("mailto:") + kSupportMail + "?subject=" + UISettings::EscapeURL(subject) +
                "&body=" + UISettings::EscapeURL(MUtil::Tr("Purchase.problem.support")));
}

// --- Video buttons ---------------------------------------------------------------------------------------------

namespace {

// Builds one offer in two linked parts: the window with its watch button, and the small button on
// the canvas that stands for it. The money flag selects the texts, icons, side of the screen and
// kind of ad, so both offers share one layout.
void BuildVideoOffer(Node& canvas, bool money, Vec2 where) {
    const char* name = money ? "MoneyVideo" : "EnergyVideo";
    kit::Window window = kit::PopupWindow(canvas, std::string(name) + "Window", "Offers", {820, 760},
                                          MUtil::Tr(money ? "Shop.Video.Coins.Title" : "Shop.Video.Energy.Title"));
    Live(*window.title, money ? "Shop.Video.Coins.Title" : "Shop.Video.Energy.Title");
    // Gives the element the plain offer name, without the "Window" suffix used when building it.
    // That is the name to open it by, and the canvas slot's node carries the same one.
    window.element->name = money ? "MoneyVideo" : "EnergyVideo";
    Node& body = *window.body;
    Image& icon = kit::Picture(body, "Icon", money ? "icon_coin" : "icon_lightning", Place::Top(-30, {200, 200}));
    icon.preserveAspect = true;
    Label& amount = kit::Title(body, "Amount", Place::Top(-250, {600, 100}), "", 80);
    LiveBody(body, "Text", Place::Top(-360, {700, 100}), "Shop.Video.Text");
    Button& watch = LiveButton(body, "WatchVideo", Tone::Violet, Place::Bottom(30, {440, 140}), "Shop.Free.Watch");
    // The flag is captured by value, as the listener runs long after this function has returned.
    watch.AddListener(watch, [money] {
        if (money) {
            AdsManager::AcquireMoneyAd();
        } else {
            AdsManager::AcquireEnergyAd();
        }
    });
    auto& model = Behaviour(*window.root).Add<ResourcesOfferByAdsModel>();
    model._root = *window.element;
    model._addedResourceByAds = amount;
    model._closeButton = *window.close;
    model._showAdsButton = watch;

    Node& slot =
        kit::Box(canvas, name, money ? Place::TopRight(where, kVideoButton) : Place::TopLeft(where, kVideoButton));
    Button& button = kit::PictureButton(slot, "Button", "icon_coin", Place::Fill());
    button.GetNode().Get<Image>()->SetSprite(Assets::GetSprite("shop/video"));
    Image& badge = kit::Picture(button.GetNode(), "Resource", money ? "icon_coin" : "icon_lightning",
                                Place::Center({-46, -36}, {62, 62}));
    badge.preserveAspect = true;
    Label& plus = kit::Title(button.GetNode(), "Plus", Place::Bottom(-26, {170, 56}), "", 42);
    auto& offer = slot.Add<ResourceOfferByAdvertisement>();
    offer._moneyOffer = money;
    offer._button = button.GetNode();
    offer._amount = plus;
    offer._window = model;
    offer._icon = badge;
    for (const auto& [id, sprite] : money ? kMoneyIcons : kEnergyIcons) {
        offer._sprites.push_back({id, Assets::GetSprite(sprite), 0});
    }
    if (money) {
        // A cut-scene takes the coin button away at once.
        ResourceOfferByAdvertisement* coins = &offer;
        // Reacts only to a scene starting; its end does nothing here. The subscription is made in
        // the offer component's name, and the captured pointer refers to that same component.
        CutSceneController::InCutScene.Subscribe(offer, [coins](const bool& in) {
            if (in) coins->SwitchOfferButton();
        });
    }
}

}  // namespace

void BuildVideoOffers(Node& canvas) {
    // The two offsets mirror each other: energy sits 85 in from the left edge and coins 85 in from
    // the right, at the same height.
    BuildVideoOffer(canvas, false, {85, -262});
    BuildVideoOffer(canvas, true, {-85, -262});
}

}  // namespace sr::scenes
