/*
 * Builds the node trees of the timed offers, the invite, the cabin coin popup, the pets shop and
 * the gift hints, and hooks their buttons to the shop components. BuildTimedOffers makes one
 * manager node with a column of side icons, then runs BuildOffer over the kOffers table;
 * OfferFrame makes the popup, and the offer component is added to a node outside it and given
 * references to its parts. Prices, times and rewards are left empty here for those components to
 * fill. Listeners hold plain pointers into the tree, so the components must live as long as the
 * buttons that use them.
 */
#include "scenes/shop/offer_scene.h"

#include <algorithm>
#include <array>

#include "config/m_util.h"
#include "config/records/m_game_item.h"
#include "config/util_formating.h"
#include "engine/assets/assets.h"
#include "engine/scene/drawable.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "engine/widgets/layout_group.h"
#include "scenes/kit/kit.h"
#include "scenes/main/live_text.h"
#include "scenes/ship/cut_scene_controller.h"
#include "shop/iap_button.h"
#include "shop/no_money_offer.h"
#include "shop/offers/other_offers.h"
#include "shop/offers/triggered_offer.h"
#include "shop/offers/triggered_offers.h"
#include "shop/pets_shop.h"
#include "shop/shop_offer_control.h"
#include "ui/busy_ui.h"
#include "ui/ui_navigation.h"
#include "ui/ui_utils.h"

namespace sr::scenes {

using kit::Place;
using kit::Tone;

namespace {

constexpr Vec2 kWindow{900, 1180};
constexpr Vec2 kIcon{130, 130};
constexpr float kIconSpacing = 50;
// The column of side icons starts under the header's own icons on the left.
constexpr Vec2 kIconColumn{12, -560};
constexpr Vec2 kTile{220, 240};
constexpr float kRewardsWidth = 780;
constexpr float kRewardSpacing = 24;
constexpr Color kTimerColor = Color::Hex(0xc8372d);

// Chooses the component BuildOffer adds. NewPlayers also changes what the close button does, and
// Promo adds a discount burst and an icon to the popup.
enum class Kind { Plain, NewPlayers, Promo };

// The name is used three times: for the offer's behaviour node, for its popup's element and for
// its side icon. Title and text are translation keys, not words to show.
struct OfferLook {
    const char* name;
    const char* productId;
    const char* titleKey;
    const char* textKey;
    const char* icon;
    const char* hero;
    Kind kind;
};

// The side icons are added to the column in this order. The four ship rows share their words and
// pictures and differ in name and product id, so each still has a popup and a button of its own.
constexpr std::array kOffers{
    OfferLook{"NewPlayersPack", TriggeredOffers::NewPlayersPackId, "Offer.NewPlayers.Title", "Offer.NewPlayers.Text",
              "shop/offer_newplayers", "shop/offer_hero_chest", Kind::NewPlayers},
    OfferLook{"SailracePack", TriggeredOffers::SailracePackId, "Offer.Sailrace.Title", "Offer.Sailrace.Text",
              "shop/offer_race", "shop/offer_hero_race", Kind::Plain},
    OfferLook{"ShipUpgradesPack0", TriggeredOffers::ShipUpgradesPackId0, "Offer.ShipUpgrades.Title",
              "Offer.ShipUpgrades.Text", "shop/offer_ship", "shop/offer_hero_ship", Kind::Plain},
    OfferLook{"ShipUpgradesPack1", TriggeredOffers::ShipUpgradesPackId1, "Offer.ShipUpgrades.Title",
              "Offer.ShipUpgrades.Text", "shop/offer_ship", "shop/offer_hero_ship", Kind::Plain},
    OfferLook{"ShipUpgradesPack2", TriggeredOffers::ShipUpgradesPackId2, "Offer.ShipUpgrades.Title",
              "Offer.ShipUpgrades.Text", "shop/offer_ship", "shop/offer_hero_ship", Kind::Plain},
    OfferLook{"ShipUpgradesPack3", TriggeredOffers::ShipUpgradesPackId3, "Offer.ShipUpgrades.Title",
              "Offer.ShipUpgrades.Text", "shop/offer_ship", "shop/offer_hero_ship", Kind::Plain},
    OfferLook{"TreasurePack0", TriggeredOffers::TreasurePackId0, "Offer.Treasure.Title", "Offer.Treasure.Text",
              "shop/offer_treasure", "shop/offer_hero_chest", Kind::Plain},
    OfferLook{"TreasurePack1", TriggeredOffers::TreasurePackId1, "Offer.Treasure.Title", "Offer.Treasure.Text",
              "shop/offer_treasure", "shop/offer_hero_chest", Kind::Plain},
    OfferLook{"QuestsPromo", "com.marlowind.offer.promo.quests.0", "Offer.Quests.Title", "Offer.Quests.Text",
              "shop/offer_quests", "shop/offer_hero_energy", Kind::Promo},
};

// The label starts with the text as translated now, and the same key goes on to Live, so the two
// must not drift apart.
Label& LiveBody(Node& parent, std::string name, const Place& place, const char* key, float size = kit::sizes::kBody) {
    return Live(kit::Body(parent, std::move(name), place, MUtil::Tr(key), size), key);
}

// Money is shortened by the formatter, a shield or card count of 3 reads "x3", and the other types
// show the bare number.
std::string ItemAmount(const MGameItem& item) {
    if (item.Type == ItemType::Money) return UtilFormating::GetShortMoneyString(item.Count);
    if (item.Type == ItemType::Shield || item.Type == ItemType::Card) return "x" + std::to_string(item.Count);
    return std::to_string(item.Count);
}

/// One reward tile of an offer: the item's picture and amount. A row of more tiles than its width holds shrinks
/// evenly about its centre, so a fourth reward is never cut at the window's edge.
void RewardTile(Node& content, const MGameItem& item) {
    // The tile starts with the chest picture and keeps it when the item has no sprite of its own.
    Node& tile = kit::ItemTile(content, "Reward", Place::Center({0, 0}, kTile), "icon_chest", ItemAmount(item));
    if (Node* icon = tile.Find("Icon")) {
        if (auto sprite = item.Sprite()) icon->Get<Image>()->SetSprite(sprite);
    }
    // A tile waiting to be destroyed is still among the children. Counting it would shrink a
    // refilled row for tiles that are about to go.
    const auto tiles = static_cast<float>(
        std::ranges::count_if(content.Children(), [](const auto& child) { return !child->DestroyPending(); }));
    // Three tiles need 3 * 220 + 2 * 24 = 708 and fit the 780 of the row at full scale. Four need
    // 952, so the row is made 952 wide and scaled by 780 / 952, about 0.82, which brings it back
    // to 780. The tile just added is counted too, so the divisor is not zero.
    const float needed = tiles * kTile.x + std::max(0.0f, tiles - 1) * kRewardSpacing;
    content.SetSize({std::max(kRewardsWidth, needed), kTile.y});
    content.SetScale(std::min(1.0f, kRewardsWidth / needed));
}

/// The popup's frame shared by every timed offer: title, text, picture, reward row, time left and store button.
struct OfferWindow {
    // Carries the parts from OfferFrame to BuildOffer, which hands them to the offer component.
    // The pointers own nothing: the components belong to their nodes, and this struct is gone once
    // the offer is wired.
    kit::Window window;
    Node* rewards = nullptr;
    Label* timer = nullptr;
    IapButton* buy = nullptr;
    ShopOfferControl* control = nullptr;
    Image* hero = nullptr;
};

// The purchase control goes on the parent, beside the popup, while the button it serves is inside
// the popup. The reward row, the timer and the price are made empty, and BuildOffer passes them on
// to be filled.
OfferWindow OfferFrame(Node& parent, const char* name, const char* titleKey, const char* textKey, const char* hero) {
    OfferWindow offer;
    offer.window = kit::PopupWindow(parent, "Window", "Offers", kWindow, MUtil::Tr(titleKey));
    // The popup's node is called "Window" for each offer, so the element's name is what tells them
    // apart within the "Offers" category.
    offer.window.element->name = name;
    Live(*offer.window.title, titleKey);
    Node& body = *offer.window.body;
    LiveBody(body, "Text", Place::Top(-70, {600, 100}), textKey, 42);
    Image& picture = kit::Picture(body, "Hero", "icon_chest", Place::Top(-170, {520, 330}));
    picture.SetSprite(Assets::GetSprite(hero));
    picture.preserveAspect = true;
    offer.hero = &picture;

    Node& rewards = kit::Box(body, "Rewards", Place::Top(-530, {kRewardsWidth, kTile.y}));
    auto& row = rewards.Add<LayoutGroup>();
    row.axis = LayoutGroup::Axis::Horizontal;
    row.spacing = kRewardSpacing;
    // The tiles gather about the middle, so one or two rewards stand centred under the picture
    // instead of at the row's left end.
    row.childAlignment = {0.5f, 0.5f};
    offer.rewards = &rewards;

    Label& timer = kit::Body(body, "Timer", Place::Bottom(190, {700, 60}), "", 42);
    timer.color = kTimerColor;
    offer.timer = &timer;

    Button& button = kit::TextButton(body, "BuyButton", Tone::Green, Place::Bottom(30, {460, 150}), "", 64);
    auto& iap = button.GetNode().Add<IapButton>();
    // The button was made with an empty text. Its label is found among its children and bound here
    // as the place for the price.
    iap.Bind(button, button.GetNode().GetInChildren<Label>(true));
    offer.buy = &iap;
    auto& control = parent.Add<ShopOfferControl>();
    control._iapButton = iap;
    control._root = *offer.window.element;
    // Both switches are turned off for the frames made here, while the controls of the cabin popup
    // and of the pets shop below keep their defaults.
    control._registerClick = false;
    control._updateModelOnAwake = false;
    offer.control = &control;
    return offer;
}

/// A side icon in the left column: a round badge with its countdown under it, named after its popup.
Button& SideIcon(Node& icons, const std::string& name, const char* sprite) {
    // The nodes "Root" and "Timer" are looked up by path when the invite offer is built, so
    // renaming either one breaks that lookup.
    Node& icon = kit::Box(icons, name, Place::Center({0, 0}, kIcon));
    Image& face = kit::Picture(icon, "Face", "icon_chest", Place::Fill());
    face.SetSprite(Assets::GetSprite(sprite));
    face.preserveAspect = true;
    // The icon node carries the button but no picture of its own, so the face is what takes the
    // tap.
    face.raycastTarget = true;
    Button& button = icon.Add<Button>();
    Node& root = kit::Box(icon, "Root", Place::Bottom(-40, {170, 54}));
    kit::Picture(root, "Back", "plaque_dark", Place::Fill());
    kit::Title(root, "Timer", Place::Fill(4), "", 32);
    return button;
}

void BuildOffer(Node& manager, Node& icons, const OfferLook& look) {
    // The offer runs on a node of its own, so that it keeps its timers while its popup is hidden and off.
    Node& behaviour = kit::Box(manager, look.name, Place::Fill());
    // The frame is a local of this call while the listeners below outlive it. They therefore copy
    // single pointers out of it and do not capture the frame.
    OfferWindow frame = OfferFrame(behaviour, look.name, look.titleKey, look.textKey, look.hero);
    kit::Window& window = frame.window;
    // Each Kind sets this pointer in the switch, and the lines after it write through it
    // unchecked. A new Kind needs a case of its own here.
    TriggeredOffer* offer = nullptr;
    switch (look.kind) {
        case Kind::NewPlayers: offer = &behaviour.Add<NewPlayersPack>(); break;
        case Kind::Promo: {
            auto& promo = behaviour.Add<PromoOffer>();
            promo._group = PromoOffer::kQuestsGroup;
            // The promo offer gets references to the hero picture, the discount label and the icon
            // on top of what the other offers get, so it can change them for the promotion it
            // shows.
            promo._background = *frame.hero;
            // The burst hangs on the panel and not on the body, unlike the icon added below.
            Node& burst = kit::Burst(*window.panel, "Discount", Place::TopRight({-150, -330}, {170, 170}), "");
            promo._discount.emplace_back(*burst.GetInChildren<Label>(true));
            Image& icon = kit::Picture(*window.body, "Icon", "icon_lightning", Place::TopLeft({90, -260}, {140, 140}));
            icon.preserveAspect = true;
            promo._icon = icon;
            offer = &promo;
            break;
        }
        case Kind::Plain: offer = &behaviour.Add<TriggeredOffer>(); break;
    }
    offer->_uiElement = *window.element;
    frame.buy->_productId = look.productId;
    offer->_content = *frame.rewards;
    // The offer gets the function and not finished tiles. It is to be called with the row and one
    // item, and each call adds a tile and fits the row again.
    offer->_itemTypePrefab = RewardTile;
    offer->_iapButton = *frame.buy;
    offer->_control = *frame.control;
    offer->_timer = *frame.timer;
    // Listeners already on the close button are dropped first, so that a tap does only what is
    // added below.
    window.close->RemoveAllListeners();
    if (look.kind == Kind::NewPlayers) {
        // The cast holds because the switch above made a NewPlayersPack for this same kind.
        auto* pack = static_cast<NewPlayersPack*>(offer);
        // Closing the new players' pack goes through Skip, so the offer learns that it was turned
        // down; the other offers merely hide their popup.
        window.close->AddListener(*window.close, [pack] { pack->Skip(); });
    } else {
        UIElement* element = window.element;
        window.close->AddListener(*window.close, [element] { element->Hide(); });
    }
    // The icon shares the offer's name, and a tap on it goes through the offer's Show and not
    // straight to the popup's element.
    Button& icon = SideIcon(icons, look.name, look.icon);
    icon.AddListener(icon, [offer] { offer->Show(); });
}

// The caller passes the offers' manager as the canvas, so this popup and its behaviour stand with
// the other offers, and its icon joins the same column.
void BuildInviteOffer(Node& canvas, Node& icons) {
    Node& behaviour = kit::Box(canvas, "InviteOffer", Place::Fill());
    kit::Window window =
        kit::PopupWindow(behaviour, "Window", "Offers", {900, 1300}, MUtil::Tr("Invite.friends.title"));
    window.element->name = "InviteOffer";
    Live(*window.title, "Invite.friends.title");
    Node& body = *window.body;
    auto& offer = behaviour.Add<InviteOffer>();
    offer._uiElement = *window.element;
    Label& subtitle = kit::Body(body, "SubTitle", Place::Top(-40, {760, 120}), "", 44);
    offer._subTitle = subtitle;
    Image& hero = kit::Picture(body, "Hero", "icon_chest", Place::Top(-170, {460, 270}));
    hero.SetSprite(Assets::GetSprite("shop/offer_hero_invite"));
    hero.preserveAspect = true;
    Node& tile = kit::ItemTile(body, "Reward", Place::Top(-460, kTile), "icon_coin", "");
    // The tile is made with an empty amount, and the label is found by the child name "Amount",
    // which the kit's item tile has to keep.
    offer._count.emplace_back(*tile.Find("Amount")->Get<Label>());
    Button& link = kit::TextButton(body, "InviteLink", Tone::Green, Place::Bottom(200, {560, 130}),
                                   MUtil::Tr("Invite.friends.link"), 52);
    Live(*link.GetNode().GetInChildren<Label>(true), "Invite.friends.link");
    Button& network = kit::TextButton(body, "InviteNetwork", Tone::Blue, Place::Bottom(40, {560, 130}),
                                      MUtil::Tr("Invite.friends.network"), 52);
    Live(*network.GetNode().GetInChildren<Label>(true), "Invite.friends.network");
    InviteOffer* invite = &offer;
    link.AddListener(link, [invite] { invite->Invite(); });
    network.AddListener(network, [invite] { invite->FbInvite(); });
    window.close->RemoveAllListeners();
    // Closing counts as skipping the invitation, so it is the offer and not the popup that handles
    // the tap.
    window.close->AddListener(*window.close, [invite] { invite->Skip(); });
    Button& icon = SideIcon(icons, "InviteOffer", "shop/offer_invite");
    icon.AddListener(icon, [invite] { invite->Show(); });
    // The offer holds the icon's node and its countdown label, which lets it decide when the icon
    // shows. Until then the icon stays switched off.
    offer._button = icon.GetNode();
    offer._buttonText = *icon.GetNode().Find("Root/Timer")->Get<Label>();
    icon.GetNode().SetActive(false);
}

void BuildNoMoneyForRoom(Node& canvas) {
    // The popup's behaviour sits beside it, so that it runs while the popup is hidden and off.
    Node& behaviour = kit::Box(canvas, "NoMoneyRoomBehaviour", Place::Fill());
    kit::Window window = kit::PopupWindow(canvas, "NoMoneyRoom", "Main", {860, 900}, MUtil::Tr("Shop.NoMoney.Title"));
    Live(*window.title, "Shop.NoMoney.Title");
    // The node keeps the name "NoMoneyRoom", but the element answers to "NoMoney" in the category
    // "Main"; a lookup through the element system has to use the latter.
    window.element->name = "NoMoney";
    Node& body = *window.body;
    LiveBody(body, "Text", Place::Top(-20, {720, 130}), "Shop.NoMoney.Room");
    Image& picture = kit::Picture(body, "Picture", "icon_coin", Place::Top(-170, {300, 280}));
    picture.SetSprite(Assets::GetSprite("shop/coin_pack_4"));
    picture.preserveAspect = true;
    Label& value = kit::Title(body, "Value", Place::Top(-470, {600, 90}), "", 72);
    Button& button = kit::TextButton(body, "BuyButton", Tone::Green, Place::Bottom(30, {420, 140}), "", 56);
    auto& iap = button.GetNode().Add<IapButton>();
    iap.Bind(button, button.GetNode().GetInChildren<Label>(true));
    iap._productId = "com.marlowind.offer.soft.1";
    // The control comes before the room offer, which takes a reference to it. Both share the node
    // beside the popup with the skip component.
    auto& control = behaviour.Add<ShopOfferControl>();
    control._iapButton = iap;
    control._root = *window.element;
    control._valueText = value;
    auto& room = behaviour.Add<RoomLevelSoftOffer>();
    room._shopOfferControl = control;
    auto& skip = behaviour.Add<SkipNoMoneyOffer>();
    skip._root = *window.element;
    window.close->RemoveAllListeners();
    // Capturing the reference binds to the component itself and not to the local name, so the
    // listener stays valid after this function returns.
    window.close->AddListener(*window.close, [&skip] { skip.Skip(); });
}

// Gift must derive from FreeChestOffer and have the members _chestIcon, _description and
// _collectButton. Unlike the timed offers, the component is added to the popup's own root.
template <class Gift>
void BuildGift(Node& hints, const char* name, const char* titleKey) {
    kit::Window window = kit::PopupWindow(hints, name, "Hints", {860, 900}, MUtil::Tr(titleKey));
    Live(*window.title, titleKey);
    auto& offer = window.root->Add<Gift>();
    Image& icon = kit::Picture(*window.body, "Chest", "icon_chest", Place::Top(-40, {360, 320}));
    icon.preserveAspect = true;
    offer._chestIcon = icon;
    offer._description = kit::Body(*window.body, "Description", Place::Top(-390, {740, 200}), "", 44);
    Button& collect = kit::TextButton(*window.body, "Collect", Tone::Green, Place::Bottom(40, {440, 140}),
                                      MUtil::Tr("Offer.Gift.Collect"), 60);
    Live(*collect.GetNode().GetInChildren<Label>(true), "Offer.Gift.Collect");
    // No listener is added to the collect button here; the offer gets the button and has to answer
    // its tap itself.
    offer._collectButton = collect;
    window.close->RemoveAllListeners();
    FreeChestOffer* gift = &offer;
    // The close button collects as well, so leaving the popup takes the gift and does not give it
    // up.
    window.close->AddListener(*window.close, [gift] { gift->Collect(); });
}

// The visible rows go into the popup, while an item and a control for each pack go on child nodes
// of a behaviour node beside it. The rows follow the order of kPacks, and so does the controller's
// list.
void BuildPetsShop(Node& canvas) {
    constexpr std::array kPacks{"com.marlowind.pet.1", "com.marlowind.pet.2", "com.marlowind.pet.3"};
    Node& behaviour = kit::Box(canvas, "PetShopBehaviour", Place::Fill());
    kit::Window window = kit::PopupWindow(canvas, "PetShop", "Main", {940, 1180}, MUtil::Tr("PetShop.Title"));
    Live(*window.title, "PetShop.Title");
    auto& controller = behaviour.Add<PetsShopController>();
    for (std::size_t i = 0; i < kPacks.size(); ++i) {
        // Rows are 300 tall and start 330 apart, at 30, 360 and 690 from the top, which leaves 30
        // between neighbours.
        Node& row = kit::Plaque(*window.body, kPacks[i], Place::Top(-30 - static_cast<float>(i) * 330, {800, 300}));
        Image& picture = kit::Picture(row, "Picture", "icon_chest", Place::Center({-270, 10}, {200, 200}));
        picture.SetSprite(Assets::GetSprite("items/item_food"));
        picture.preserveAspect = true;
        auto& item = behaviour.AddChild(std::string(kPacks[i]) + "Item").Add<PetsShopItem>();
        Label& food = kit::Title(row, "Food", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {240, 50}, {285, 70}}, "", 44);
        food.SetAlign(TextAlign::Left);
        item._food = food;
        Label& xp = kit::Title(row, "Xp", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {240, -30}, {285, 70}}, "", 36);
        xp.SetAlign(TextAlign::Left);
        item._xp = xp;
        Node& burst = kit::Burst(row, "Difference", Place::TopLeft({40, -30}, {120, 120}), "");
        item._difference = *burst.GetInChildren<Label>(true);
        // The item holds just the label inside the burst, and the burst itself starts switched
        // off.
        burst.SetActive(false);
        Button& button = kit::TextButton(row, "BuyButton", Tone::Green,
                                         {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-30, 0}, {240, 130}}, "", 52);
        auto& iap = button.GetNode().Add<IapButton>();
        iap.Bind(button, button.GetNode().GetInChildren<Label>(true));
        iap._productId = kPacks[i];
        item._button = iap;
        auto& control = behaviour.AddChild(std::string(kPacks[i]) + "Control").Add<ShopOfferControl>();
        control._iapButton = iap;
        // The three controls share one root, since the packs are sold from the same popup.
        control._root = *window.element;
        controller.shopItems.emplace_back(item);
    }
}

}  // namespace

void HideUnderShopPage(Owner& owner, Node& icons) {
    // The side icons stand over the pages; the shop page comes over them, so they step aside while it shows.
    Ref<Node> column(&icons);
    // The callback holds a Ref and not a plain pointer, so it does nothing if the column is gone
    // by the time the shop opens.
    UIUtils::OnInAnimationsStart(owner, "Shop", "Main", [column] {
        if (Node* node = column.TryGet()) node->SetActive(false);
    });
    UIUtils::OnOutAnimationsFinish(owner, "Shop", "Main", [column] {
        Node* node = column.TryGet();
        // The page may have been opened again by the time its closing animation ends, so its
        // visibility is asked once more. The icons then come back on the pages other than the home
        // ship, where they stay off.
        if (node && !UIUtils::IsVisible("Shop", "Main")) {
            node->SetActive(!UINavigation::IsCurrent(UINavigation::Page::HomeShip));
        }
    });
}

void BuildTimedOffers(Node& canvas) {
    // Both "RaceWindows" and "Pages/SlotMachine" are looked up in the canvas, so they must be
    // built before this runs. If one is missing, its step is passed over silently.
    Node& manager = kit::Box(canvas, "TriggeredOffers", Place::Fill());
    // The icons stand on the race page too: under the race's windows, which would otherwise have one over a row.
    if (Node* windows = canvas.FindChild("RaceWindows")) manager.SetSiblingIndex(windows->SiblingIndex());
    // The column hangs from the top left corner, as wide as one icon. Its entries are aligned to
    // the top, so icons gather there however few are shown.
    Node& icons = kit::Box(manager, "Icons", {{0, 1}, {0, 1}, {0, 1}, kIconColumn, {kIcon.x, 1200}});
    auto& column = icons.Add<LayoutGroup>();
    column.axis = LayoutGroup::Axis::Vertical;
    column.spacing = kIconSpacing;
    column.childAlignment = {0.5f, 1};
    for (const OfferLook& look : kOffers) BuildOffer(manager, icons, look);
    // The manager component is added after the loop, when the table's offers already stand beneath
    // its node.
    auto& offers = manager.Add<TriggeredOffers>();
    offers._leftIcons = icons;
    HideUnderShopPage(offers, icons);
    // A static hook that asks the cut scene controller at each call, so the answer is current and
    // not a copy from the time of building.
    TriggeredOffers::InCutScene = [] { return CutSceneController::InCutScene.Get(); };
    BuildInviteOffer(manager, icons);
    BuildNoMoneyForRoom(canvas);
    BuildVipOffers(canvas);
    BuildGettingVip(canvas);
    BuildPetsShop(canvas);
    if (Node* slot = canvas.Find("Pages/SlotMachine")) BuildShopButton(*slot);
}

// Both popups come from one template and differ in component type, name and title key.
void BuildGiftHints(Node& hints) {
    BuildGift<ChurnOffer>(hints, "ChurnOffer", "Offer.Churn.Title");
    BuildGift<CalmOffer>(hints, "CalmOffer", "Offer.Calm.Title");
}

}  // namespace sr::scenes
