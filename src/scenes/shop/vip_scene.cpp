/*
 * Builds the VIP parts of the shop: the triggered offers with their popups and icons, the banner
 * on a shop tab, the window shown on getting VIP, and the page's shop button. The builders make
 * nodes with the kit, add the components that run them and hand those components refs to the
 * labels, buttons and boxes they work on. Each popup's component sits on a node beside or above
 * its window, not inside it. Button listeners hold plain pointers to those components, so the
 * components have to live as long as the buttons do.
 */
#include <array>

#include "config/m_util.h"
#include "engine/animation/animator.h"
#include "engine/assets/assets.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "meta/chests/item_to_hud.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/side_column.h"
#include "scenes/main/live_text.h"
#include "scenes/shop/offer_scene.h"
#include "shop/iap_button.h"
#include "shop/offers/subscription_offers.h"
#include "shop/shop_button_badge.h"
#include "shop/shop_offer_control.h"
#include "ui/busy_ui.h"
#include "ui/widgets/layout_widgets.h"

namespace sr::scenes {

using kit::Place;
using kit::Tone;

namespace {

constexpr Vec2 kWindow{900, 1240};
constexpr Vec2 kIcon{130, 130};
// The VIP icons stand on the right, under the quest bar.
constexpr Vec2 kIconColumn{-12, -560};
// Distance from one benefit row to the next. The row itself is 8 units lower, 58, which leaves a
// gap between neighbours; row 2, for example, starts at -132.
constexpr float kBenefitRow = 66;
constexpr Color kTimerColor = Color::Hex(0xc8372d);
constexpr Color kGold = Color::Hex(0xffd34d);
// The shop button's shine: how often, how long, how far it rocks and swells, and the glint over its top coin.
constexpr Seconds kShineEvery{5};
constexpr float kShineLength = 0.8f;
constexpr float kRock = 9;
constexpr float kSwell = 1.08f;
constexpr Vec2 kGlintAt{22, 28};
constexpr Vec2 kGlintSize{70, 70};
constexpr const char* kShineTrigger = "Shine";

// One triggered offer. The name goes to three things at once: the node of the behaviour, the
// popup's UI element and the icon, so it must differ between offers.
struct VipLook {
    const char* name;
    const char* productId;
};
constexpr std::array kVipOffers{VipLook{"VipOffer0", SubscriptionTriggeredOffers::Premium0},
                                VipLook{"VipOffer2", SubscriptionTriggeredOffers::Premium2}};

// Adds one line of a benefit list and returns its text label, not the line; a caller that needs
// the line takes the label's parent. The icon is 60 wide around x 40 and so ends at 70, and the
// text runs from 90 to 720, the full width of the line.
Label& BenefitRow(Node& list, int row, const char* icon) {
    Node& line =
        kit::Box(list, "Benefit" + std::to_string(row), Place::Top(-row * kBenefitRow, {720, kBenefitRow - 8}));
    kit::Picture(line, "Icon", icon, {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {40, 0}, {60, 60}}).preserveAspect = true;
    Label& text = kit::Body(line, "Text", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {90, 0}, {630, kBenefitRow - 8}}, "", 40);
    text.SetAlign(TextAlign::Left);
    return text;
}

/// Fills the benefit list of a VIP offer and returns the list.
void Benefits(Node& body, SubscriptionOffer& offer, float top) {
    Node& list = kit::Box(body, "Benefits", Place::Top(top, {720, 6 * kBenefitRow}));
    offer._shieldSlotValue = BenefitRow(list, 0, "icon_shield");
    offer._fuelSlotValue = BenefitRow(list, 1, "icon_barrel");
    offer._dailyMoney = BenefitRow(list, 2, "icon_coin");
    // For the two spin benefits the offer gets the label and also its parent, the whole line with
    // the icon, so that it can handle the line apart from the text. The other four give only their
    // label.
    Label& boost = BenefitRow(list, 3, "icon_lightning");
    offer._freeSpinBoostValue = boost;
    offer._freeSpinBoost = *boost.GetNode().Parent();
    Label& spins = BenefitRow(list, 4, "icon_lightning");
    offer._addSpinsValue = spins;
    offer._addSpins = *spins.GetNode().Parent();
    offer._robberyAttackPrize = BenefitRow(list, 5, "icon_sack");
}

// The button starts without a caption. Its label is bound to the IapButton together with the
// button, and the product id says what is sold. Callers still have to hand the returned IapButton
// to their offer and to its ShopOfferControl.
IapButton& VipStoreButton(Node& parent, const Place& place, const char* productId) {
    Button& button = kit::TextButton(parent, "BuyButton", Tone::Green, place, "", 60);
    auto& iap = button.GetNode().Add<IapButton>();
    iap.Bind(button, button.GetNode().GetInChildren<Label>(true));
    iap._productId = productId;
    return iap;
}

void BuildVipOffer(Node& manager, Node& icons, const VipLook& look) {
    // The offer runs beside its popup, so that it keeps its timers while the popup is hidden and off.
    Node& behaviour = kit::Box(manager, look.name, Place::Fill());
    kit::Window window = kit::PopupWindow(behaviour, "Window", "Offers", kWindow, MUtil::Tr("Offer.Vip.Title"));
    // Every call makes its window under the name "Window"; the element takes the offer's name
    // here, so that the popups can be told apart.
    window.element->name = look.name;
    Live(*window.title, "Offer.Vip.Title");
    Node& body = *window.body;
    auto& offer = behaviour.Add<SubscriptionTriggeredOffer>();
    offer._uiElement = *window.element;
    Live(kit::Body(body, "Text", Place::Top(-60, {700, 90}), MUtil::Tr("Offer.Vip.Text"), 40), "Offer.Vip.Text");
    Image& hero = kit::Picture(body, "Hero", "icon_chest", Place::Top(-140, {400, 250}));
    hero.SetSprite(Assets::GetSprite("shop/offer_hero_vip"));
    hero.preserveAspect = true;
    Benefits(body, offer, -380);
    // The foot of the popup is stacked from the bottom edge: the button fills 30 to 180, the timer
    // 190 to 246 and the period 250 to 306. Making one of them taller means moving those above it.
    offer._period = kit::Body(body, "Period", Place::Bottom(250, {700, 56}), "", 40);
    Label& timer = kit::Body(body, "Timer", Place::Bottom(190, {700, 56}), "", 40);
    timer.color = kTimerColor;
    offer._timer = timer;
    IapButton& buy = VipStoreButton(body, Place::Bottom(30, {460, 150}), look.productId);
    offer._iapButton = buy;
    auto& control = behaviour.Add<ShopOfferControl>();
    control._iapButton = buy;
    control._root = *window.element;
    control._registerClick = false;
    offer._control = control;

    Node& icon = kit::Box(icons, look.name, Place::Center({0, 0}, kIcon));
    Image& face = kit::Picture(icon, "Face", "icon_chest", Place::Fill());
    face.SetSprite(Assets::GetSprite("shop/offer_vip"));
    face.preserveAspect = true;
    face.raycastTarget = true;
    Button& button = icon.Add<Button>();
    // The timer plaque hangs below the icon and is wider than it: 170 against 130, so it sticks
    // out 20 units on each side.
    Node& root = kit::Box(icon, "Root", Place::Bottom(-40, {170, 54}));
    kit::Picture(root, "Back", "plaque_dark", Place::Fill());
    kit::Title(root, "Timer", Place::Fill(4), "", 32);
    // The icon's listener keeps a plain pointer to the offer. Both hang under the same manager
    // node, the offer on its behaviour and the icon in the icon box.
    SubscriptionTriggeredOffer* shown = &offer;
    button.AddListener(button, [shown] { shown->Show(); });
}

}  // namespace

// Expects "RaceWindows" to be on the canvas already: taking its sibling index puts the manager
// just before it in the drawing order. If there is no such child, the manager stays last, where it
// was added.
void BuildVipOffers(Node& canvas) {
    Node& manager = kit::Box(canvas, "SubscriptionTriggeredOffers", Place::Fill());
    // Like the timed offers' icons, these stand on the race page too, under the race's windows.
    if (Node* windows = canvas.FindChild("RaceWindows")) manager.SetSiblingIndex(windows->SiblingIndex());
    // Anchor and pivot are both the top right corner, so the box reaches from 142 to 12 units left
    // of the canvas's right edge and from 560 to 960 below its top.
    Node& icons = kit::Box(manager, "Icons", {{1, 1}, {1, 1}, {1, 1}, kIconColumn, {kIcon.x, 400}});
    for (const VipLook& look : kVipOffers) BuildVipOffer(manager, icons, look);
    HideUnderShopPage(manager.Add<SubscriptionTriggeredOffers>(), icons);
}

// Two plaques of the same size lie on one spot: "Subscribe" with the store button and "Claim" with
// the daily prize. The model holds a ref to each, and only the first is on at the start. Returns
// the height the banner takes up in the tab, 210 plus the 20 units left free above it, so that the
// caller can place what follows.
float BuildVipBanner(Node& tab) {
    constexpr float kHeight = 210;
    Node& banner = kit::Box(tab, "VipBanner", Place::Top(-20, {980, kHeight}));
    auto& model = banner.Add<SubscribeModel>();

    Node& subscribe = kit::Plaque(banner, "Subscribe", Place::Fill(), true);
    Image& crown = kit::Picture(subscribe, "Crown", "icon_chest", Place::Center({-390, 0}, {150, 150}));
    crown.SetSprite(Assets::GetSprite("shop/offer_vip"));
    Live(kit::Title(subscribe, "Title", Place::Center({-60, 40}, {480, 70}), MUtil::Tr("Shop.Vip.Title"), 52),
         "Shop.Vip.Title");
    // Of the benefit labels only the daily money is bound here; the shield, fuel, spin and robbery
    // refs stay unset on the banner, unlike in the popup. Code in SubscriptionOffer must not count
    // on them.
    auto& offer = banner.Add<SubscriptionOffer>();
    Label& daily = kit::Body(subscribe, "Daily", Place::Center({-60, -40}, {480, 60}), "", 36);
    daily.color = kGold;
    offer._dailyMoney = daily;
    // The banner sells the same product as the popup "VipOffer0".
    IapButton& buy =
        VipStoreButton(subscribe, Place::Center({330, 0}, {260, 130}), SubscriptionTriggeredOffers::Premium0);
    offer._iapButton = buy;
    auto& control = banner.Add<ShopOfferControl>();
    control._iapButton = buy;
    offer._control = control;
    model._subscribeBanner = subscribe;

    Node& claim = kit::Plaque(banner, "Claim", Place::Fill(), true);
    Image& crownToo = kit::Picture(claim, "Crown", "icon_chest", Place::Center({-390, 0}, {150, 150}));
    crownToo.SetSprite(Assets::GetSprite("shop/offer_vip"));
    Live(kit::Title(claim, "Title", Place::Center({-60, 40}, {480, 70}), MUtil::Tr("Shop.Vip.Daily"), 52),
         "Shop.Vip.Daily");
    Label& gold = kit::Title(claim, "Gold", Place::Center({-60, -40}, {480, 60}), "", 48);
    model._goldAmount = gold;
    Button& take = kit::TextButton(claim, "ClaimButton", Tone::Gold, Place::Center({330, 0}, {260, 130}),
                                   MUtil::Tr("Shop.Vip.Claim"), 52);
    Live(*take.GetNode().GetInChildren<Label>(true), "Shop.Vip.Claim");
    SubscribeModel* shop = &model;
    take.AddListener(take, [shop] { shop->Claim(); });
    model._claimButton = take.GetNode();
    // Shares its centre with the claim button. The model has a ref to both and can put one in
    // place of the other.
    Node& wait = kit::Box(claim, "Wait", Place::Center({330, 0}, {300, 150}));
    Label& next =
        Live(kit::Body(wait, "Text", Place::Top(0, {300, 60}), MUtil::Tr("Shop.Vip.Next"), 30), "Shop.Vip.Next");
    next.color = kit::colors::kCream;
    Label& left = kit::Title(wait, "Time", Place::Bottom(10, {300, 70}), "", 48);
    model._timeAcceptPrize = left;
    model._waitPrizeButton = wait;
    model._claimBanner = claim;
    claim.SetActive(false);
    return kHeight + 20;
}

void BuildGettingVip(Node& canvas) {
    Node& behaviour = kit::Box(canvas, "GettingVipBehaviour", Place::Fill());
    kit::Window window = kit::PopupWindow(canvas, "GettingVip", "Main", {900, 1240}, MUtil::Tr("GettingVip.Title"));
    Live(*window.title, "GettingVip.Title");
    auto& vip = behaviour.Add<GettingVip>();
    Node& body = *window.body;
    Image& hero = kit::Picture(body, "Hero", "icon_chest", Place::Top(-40, {400, 250}));
    hero.SetSprite(Assets::GetSprite("shop/offer_hero_vip"));
    hero.preserveAspect = true;
    // The club's badge leaves the window for the avatar as it closes; it flies over everything, outside it.
    Node& flight = kit::Box(canvas, "GettingVipFlight", Place::Fill());
    // The flight component has to be stored before its badge can be set through the same ref
    // further down.
    vip._flighToHud = flight.Add<ItemToHUD>();
    Image& badge = kit::Picture(flight, "Badge", "icon_chest", Place::Center({0, 470}, {170, 170}));
    badge.SetSprite(Assets::GetSprite("shop/offer_vip"));
    badge.preserveAspect = true;
    badge.raycastTarget = false;
    vip._flighToHud->_itemToHudAnimation = badge.GetNode();
    // Ties a text key and an icon to the GettingVip field that receives the value label, so that
    // one loop can build every line. A new benefit needs a row here, a larger array size and a
    // taller list box, whose height counts 7 rows.
    struct Row {
        const char* key;
        const char* icon;
        Ref<Label> GettingVip::*field;
    };
    constexpr std::array<Row, 7> kRows{{
        {"GettingVip.Shield", "icon_shield", &GettingVip::_shieldValue},
        {"GettingVip.Fuel", "icon_barrel", &GettingVip::_fuelValue},
        {"GettingVip.DailyMoney", "icon_coin", &GettingVip::_dailyMoneyValue},
        {"GettingVip.FreeSpins", "icon_lightning", &GettingVip::_freeSpinsBoostValue},
        {"GettingVip.AddSpins", "icon_lightning", &GettingVip::_addSpinsValue},
        {"GettingVip.Attack", "icon_star", &GettingVip::_attackValue},
        {"GettingVip.Robbery", "icon_sack", &GettingVip::_robberyValue},
    }};
    Node& list = kit::Box(body, "Benefits", Place::Top(-310, {720, 7 * kBenefitRow}));
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        Label& name = BenefitRow(list, static_cast<int>(i), kRows[i].icon);
        Live(name, kRows[i].key);
        // The value is added to the line itself, against its right edge, and covers 520 to 720.
        // The name's label starts at 90 and is 630 wide, so a name longer than 430 units runs into
        // the value.
        Label& value = kit::Title(*name.GetNode().Parent(), "Value",
                                  {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {0, 0}, {200, kBenefitRow - 8}}, "", 44);
        value.SetAlign(TextAlign::Right);
        vip.*(kRows[i].field) = value;
    }
    vip._timer = kit::Body(body, "Timer", Place::Bottom(190, {700, 56}), "", 40);
    Button& fine = kit::TextButton(body, "GettingVipOK", Tone::Green, Place::Bottom(30, {420, 140}),
                                   MUtil::Tr("GettingVip.OK"), 60);
    Live(*fine.GetNode().GetInChildren<Label>(true), "GettingVip.OK");
    GettingVip* shown = &vip;
    fine.AddListener(fine, [shown] { shown->Hide(); });
    // Drops whatever listener the close button came with, so that the cross and the OK button both
    // leave by Hide() and nothing else runs on the cross.
    window.close->RemoveAllListeners();
    window.close->AddListener(*window.close, [shown] { shown->Hide(); });
}

namespace {

// Every few seconds the shop button rocks and a glint flashes over its coins, to draw the eye to it.
void ShopButtonShine(Node& face) {
    // The clips below find this node by the name "Glint"; an empty name in a track means the face
    // itself. It starts switched off and is turned on by the shine's Active track.
    Image& glint = kit::Picture(face, "Glint", "sparkle", Place::Center(kGlintAt, kGlintSize));
    glint.raycastTarget = false;
    glint.GetNode().SetActive(false);
    auto& animator = face.Add<Animator>();
    // Idle drives nothing but the glint's Active channel. The shine must therefore bring the face
    // back to angle 0 and scale 1 by itself.
    animator.AddState("Idle", Clip{1, true, {{"Glint", Channel::Active, Curve::Constant(0), {}}}, {}});
    const float t = kShineLength;
    Clip shine{t, false, {}, {}};
    // With a length of 0.8 s the face leans to 9 degrees at 0.16 s, to -9 at 0.36 s and is at rest
    // from 0.56 s. The glint is brightest at 0.24 s, makes a quarter turn and has faded to nothing
    // when it is switched off at the end.
    shine.tracks = {
        {"", Channel::Rotation, Curve::Smooth({{0, 0}, {t * 0.2f, kRock}, {t * 0.45f, -kRock}, {t * 0.7f, 0}}), {}},
        {"", Channel::ScaleX, Curve::Smooth({{0, 1}, {t * 0.3f, kSwell}, {t * 0.7f, 1}}), {}},
        {"", Channel::ScaleY, Curve::Smooth({{0, 1}, {t * 0.3f, kSwell}, {t * 0.7f, 1}}), {}},
        {"Glint", Channel::Active, Curve::Lines({{0, 1}, {t * 0.95f, 1}, {t, 0}}), {}},
        {"Glint", Channel::Alpha, Curve::Smooth({{0, 0}, {t * 0.3f, 1}, {t, 0}}), {}},
        {"Glint", Channel::Rotation, Curve::Lines({{0, 0}, {t, 90}}), {}},
        {"Glint", Channel::ScaleX, Curve::Smooth({{0, 0.4f}, {t * 0.4f, 1.1f}, {t, 0.6f}}), {}},
        {"Glint", Channel::ScaleY, Curve::Smooth({{0, 0.4f}, {t * 0.4f, 1.1f}, {t, 0.6f}}), {}},
    };
    animator.AddState("Shine", std::move(shine));
    // The shine starts on the trigger that RepeatAnim is given below, so both must use the same
    // name. The way back names no trigger, so nothing has to be fired to end it.
    animator.AddTransition({"Idle", "Shine", kShineTrigger, {}, true, false});
    animator.AddTransition({"Shine", "Idle", {}, {}, true, true});
    auto& repeat = face.Add<RepeatAnim>();
    repeat._nameTrigger = kShineTrigger;
    repeat._delayTime = kShineEvery;
}

}  // namespace

void BuildShopButton(Node& page) {
    Node& node = kit::SideWidget(page, "ShopButton", {140, 140});
    Image& face = kit::Picture(node, "Face", "icon_coin", Place::Fill());
    face.SetSprite(Assets::GetSprite("shop/shop_button"));
    face.preserveAspect = true;
    face.raycastTarget = true;
    // The coins sit on a disc: a tap beside it, in the picture's clear corners, is no tap on the shop.
    face.GetNode().Add<ImageAlphaThreshold>();
    // Only the face is animated. The caption and the badge are children of the outer node, so they
    // keep still while the picture rocks.
    ShopButtonShine(face.GetNode());
    // The caption stays inside the button's own square, so that what stands under the button never meets it.
    Live(kit::Title(node, "Text", Place::Bottom(2, {150, 48}), MUtil::Tr("Shop.Button"), 38), "Shop.Button");
    Button& button = node.Add<Button>();
    button.AddListener(button, [] { UIElements::Current().Show("Soft", "Shop"); });
    Node& badge = kit::Badge(node, "Badge", Place::TopRight({-14, -14}, {52, 52}), 1);
    auto& notification = node.Add<ShopBtnNotification>();
    notification._badge = badge;
    notification._text = *badge.GetInChildren<Label>(true);
    badge.SetActive(false);
}

}  // namespace sr::scenes
