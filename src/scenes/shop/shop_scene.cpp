/*
 * Assembles the shop page and the popups that go with it, and connects them to the shop's
 * components. BuildShopPage makes the frame and five tabs; four of them are scrolling lists that
 * ShopModel fills through the entry makers and the picture function it is given, and the fifth
 * holds the classic chest cards, which follow the configuration by themselves. The free-video rows
 * are handed to FreeOfferController, and switching one on or off moves the list below it.
 * BuildShopWindows adds the purchase listener and the outcome popups, connects the header's coin
 * button, then calls the builders of the remaining offers.
 */
#include "scenes/shop/shop_scene.h"

#include <array>
#include <vector>

#include "config/game_model.h"
#include "config/m_util.h"
#include "config/records/m_chest.h"
#include "config/records/m_offer.h"
#include "config/records/m_project.h"
#include "config/records/m_ship.h"
#include "engine/assets/assets.h"
#include "engine/scene/drawable.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "engine/widgets/layout_group.h"
#include "engine/widgets/scroll_view.h"
#include "meta/chests/chest_popup_view.h"
#include "scenes/kit/kit.h"
#include "scenes/main/live_text.h"
#include "scenes/shop/list_fit.h"
#include "scenes/shop/offer_scene.h"
#include "scenes/shop/shop_chests.h"
#include "scenes/shop/shop_views.h"
#include "session/game_manager.h"
#include "ship/ship_manager.h"
#include "shop/ads_manager.h"
#include "shop/ads_offers.h"
#include "shop/iap_button.h"
#include "shop/no_money_offer.h"
#include "shop/shop_lot_view.h"
#include "shop/shop_model.h"
#include "shop/store_purchases.h"
#include "tutorial/tutorial_targets.h"

namespace sr::scenes {

using kit::Place;
using kit::Tone;

namespace {

constexpr float kHeaderHeight = 150;
constexpr float kBarHeight = 190;
constexpr Vec2 kLotSize{980, 230};
// Chests and ships come three to a tab: their entries stand taller, with a larger picture, to fill the frame.
constexpr Vec2 kTallLotSize{980, 360};
constexpr Vec2 kLotPicture{230, 210};
constexpr Vec2 kTallLotPicture{320, 320};
// Also the gap that ListFit takes off the room when it works out how tall the entries can grow.
constexpr float kLotSpacing = 26;
// The row is 150 tall, which leaves 20 between it and the list.
constexpr float kFreeRowRoom = 170;  // the free-video row and the gap under it
constexpr Vec2 kTabSize{190, 104};
constexpr float kTabSpacing = 12;
constexpr Vec2 kClassicCard{980, 300};
constexpr float kClassicSpacing = 28;
// The tab makes this many cards whatever the configuration holds: surplus offers have no card, and
// surplus cards are switched off.
constexpr int kClassicCards = 3;
constexpr Color kBackTop = Color::Hex(0x2f6fb8);
constexpr Color kBackLow = Color::Hex(0x163a73);
constexpr Color kBestValue = Color::Hex(0x2fa84f);
constexpr Seconds kSuccessOnScreen{2.5};
// A purchase's outcome: a picture or a text at the top and the buttons at the foot, with room between them.
constexpr Vec2 kResultWindow{860, 700};

// The name serves as the panel's node name and as its element name in the "Shop" category, so both
// node lookups and calls to show a tab depend on it.
struct TabLook {
    const char* name;
    const char* key;
};
// BuildShopPage relies on this order: the first two tabs get a free-video row, the first gets the
// VIP banner, and the first four are passed to the model by position. Moving a row means changing
// those indices too.
constexpr std::array<TabLook, 5> kTabs{{
    {"Soft", "Shop.Tab.Soft"},
    {"Energy", "Shop.Tab.Energy"},
    {"Chest", "Shop.Tab.Chest"},
    {"Ship", "Shop.Tab.Ship"},
    {"Classic", "Shop.Tab.Classic"},
}};
// Tabs from this index on build their own content and have no place in the arrays of lists.
constexpr std::size_t kListTabs = 4;

Label& LiveTitle(Node& parent, std::string name, const Place& place, const char* key, float size = kit::sizes::kTitle) {
    return Live(kit::Title(parent, std::move(name), place, MUtil::Tr(key), size), key);
}

Label& LiveBody(Node& parent, std::string name, const Place& place, const char* key, float size = kit::sizes::kBody) {
    return Live(kit::Body(parent, std::move(name), place, MUtil::Tr(key), size), key);
}

// The element is found by the pair of name and category: the page is "Shop" in "Main", while its
// tabs are in "Shop".
UIElement& Panel(Node& node, std::string name, std::string category) {
    node.Add<Canvas>();
    auto& element = node.Add<UIElement>();
    element.name = std::move(name);
    element.category = std::move(category);
    // Hidden is not switched off: the page's model keeps its entries up to date while nobody looks.
    element.disableWhenHidden = false;
    element.inAnimations = {{UIAnimation::Kind::Fade, {}, -1, Seconds{0.15}, Seconds{0}, Ease::OutQuad}};
    element.outAnimations = {{UIAnimation::Kind::Fade, {}, -1, Seconds{0.15}, Seconds{0}, Ease::InQuad}};
    return element;
}

// Finds the picture of an entry from the parts of its product id. The fixed families are tried
// first, and an id that matches none is sought among the project's coin-priced offers.
SpritePtr LotSprite(const std::string& id) {
    // Splits at the last dot: an id ending in "soft.3" gives the index "3" and so the picture
    // coin_pack_3. An id without a dot comes out whole in both parts and falls through to the
    // lookups below.
    const std::string family = id.substr(0, id.rfind('.'));
    const std::string index = id.substr(id.rfind('.') + 1);
    if (family == "com.marlowind.soft") return Assets::GetSprite("shop/coin_pack_" + index);
    if (family == "com.marlowind.energy") return Assets::GetSprite("shop/energy_pack_" + index);
    // A prefix test and not a family match, so these offers share one picture whatever follows the
    // prefix.
    if (id.rfind("com.marlowind.offer.soft", 0) == 0) return Assets::GetSprite("shop/coin_pack_3");
    if (id.rfind("com.marlowind.ship.", 0) == 0) {
        // Ships for sale are "Ship_<name>"; the starting ship keeps its own id whole.
        if (auto sprite = Assets::GetSprite("ships/Ship_" + index)) return sprite;
        return Assets::GetSprite("ships/" + index);
    }
    if (const auto* project = GameModel::Project.get()) {
        for (const auto& soft : project->Soft) {
            if (soft->Id != id) continue;
            // A chest's picture is named after the last part of its type id, so a type ending in
            // ".Gold" gives Chest_Gold.
            const std::string chest = soft->TypeId.substr(soft->TypeId.rfind('.') + 1);
            if (!chest.empty()) return Assets::GetSprite("chests/Chest_" + chest);
        }
    }
    // Reached without a project, for an unknown id, or when the type id ends in a dot and leaves
    // no chest name.
    return Assets::GetSprite("kit/icon_chest");
}

/// One entry of a tab: picture, amount, old price, price button and badges.
ShopLotView& MakeLot(Node& parent, bool ship, bool tall) {
    // Makes the parts and stores references to them in the view; texts left empty here are for the
    // view to fill. Tall changes the size of the entry, its picture and its name, and ship adds
    // the speed and the bought flag.
    Node& root = kit::Box(parent, "Lot", Place::Center({0, 0}, tall ? kTallLotSize : kLotSize));
    kit::Plaque(root, "Back", Place::Fill());
    auto& view = root.Add<ShopLotView>();
    // The picture is placed by its centre: a tall one reaches from 15 to 335 and a low one from 35
    // to 265, both clear of the texts, which begin at 350.
    Image& picture = kit::Picture(
        root, "Picture", "icon_coin",
        {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {tall ? 175.0f : 150.0f, 0}, tall ? kTallLotPicture : kLotPicture});
    picture.preserveAspect = true;
    view.LotImage = picture;

    // A tall entry gives its name two lines, so that a long one wraps instead of shrinking to a whisper.
    const Place namePlace = tall ? Place{{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {350, 50}, {290, 150}}
                                 : Place{{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {350, 30}, {290, 90}};
    // The name ends at 350 + 290 = 640, and the buy button begins at 980 - 24 - 300 = 656. A wider
    // name would run under the button.
    Label& name = kit::Title(root, "Name", namePlace, "", 60);
    name.SetAlign(TextAlign::Left);
    view.Name = name;
    Label& old = kit::Body(root, "OldPrice", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {350, -50}, {290, 60}}, "", 40);
    old.SetAlign(TextAlign::Left);
    old.SetStruckOut(true);
    view.OldPrice = old;
    // Measured from the centre, -490 is the left edge of an entry 980 wide, so the icon's centre
    // is 315 from that edge, just before the name. The energy icon has the same spot, so the two
    // are not meant to show together.
    view.MoneyIcon = kit::Picture(root, "MoneyIcon", "icon_coin", Place::Center({-490 + 315, 30}, {60, 62})).GetNode();
    view.EnergyIcon =
        kit::Picture(root, "EnergyIcon", "icon_lightning", Place::Center({-490 + 315, 30}, {50, 66})).GetNode();

    Button& buy = kit::TextButton(root, "BuyButton", Tone::Green,
                                  {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-24, 0}, {300, 130}}, "", 52);
    auto& iap = buy.GetNode().Add<IapButton>();
    Label* price = buy.GetNode().GetInChildren<Label>(true);
    iap.Bind(buy, price);
    view.Buy = iap;
    view.Price = *price;
    // This coin sits on the buy button, for entries that are paid in coins; the money icon above
    // belongs to what the entry gives.
    Image& coin = kit::Picture(buy.GetNode(), "CostBySoft", "icon_coin", Place::Center({-110, 8}, {58, 60}));
    view.CostBySoft = coin.GetNode();

    Node& burst = kit::Burst(root, "Discount", Place::TopLeft({40, -20}, {120, 120}), "");
    view.Discount = burst;
    view.DiscountText = *burst.GetInChildren<Label>(true);

    Node& best = kit::Box(root, "Profitable", Place::TopRight({-170, -2}, {250, 58}));
    kit::Fill(best, "Band", kBestValue, Place::Fill());
    LiveTitle(best, "Text", Place::Fill(4), "Shop.Badge.Best", 34);
    view.Profitable = best;

    Button& info =
        kit::TextButton(root, "Info", Tone::Blue, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {60, 56}, {88, 88}}, "i", 56);
    view.Info = info;
    view.OfferNotification = kit::Badge(root, "OfferNotification", Place::TopRight({-12, -12}, {48, 48}));

    // A ship shows its speed on the line where other entries have the old price, and a bought flag
    // with the same place and size as the buy button.
    if (ship) {
        Label& words = LiveBody(root, "SpeedWords", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {350, -50}, {170, 60}},
                                "Shop.Badge.Speed", 36);
        words.SetAlign(TextAlign::Left);
        Label& speed = kit::Title(root, "Speed", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {530, -50}, {110, 60}}, "", 44);
        speed.SetAlign(TextAlign::Left);
        view.Speed = speed;
        Node& bought = kit::Box(root, "IsBoughtFlag", {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-24, 0}, {300, 130}});
        LiveTitle(bought, "Text", Place::Fill(), "Shop.Bought", 50);
        // The flag starts off because it would cover the buy button of a ship that can still be
        // bought.
        bought.SetActive(false);
        view.IsBoughtFlag = bought;
        // The old price starts at the same point as the speed words, so it is switched off to keep
        // them from overlapping.
        view.OldPrice->GetNode().SetActive(false);
    }
    return view;
}

/// A tab's list: a clipped window onto a column of entries that scrolls up and down; on a tall screen a short
/// list's entries grow to fill the window.
Node& TabList(Node& tab, float top, float entryHeight) {
    // Returns the column and not the window around it. A caller that wants to move the list has to
    // take the column's parent.
    Node& viewport = kit::Box(tab, "List", {{0, 0}, {1, 1}, {0.5f, 1}, {0, -top}, {0, -top}});
    viewport.SetAnchors({0, 0}, {1, 1});
    viewport.SetPivot({0.5f, 1});
    viewport.SetAnchoredPosition({0, -top});
    // The window hangs from the frame's top: with a top of 190 it starts 190 lower and is 190
    // shorter, so its lower edge stays on the frame's.
    viewport.SetSizeDelta({0, -top});
    viewport.Add<Image>().color = Color::Hex(0xffffff, 0.0f);
    // The column is as wide as the window and hangs from its top. Its height of 100 is just a
    // start, since the size fitter below adjusts it to the entries.
    Node& content = kit::Box(viewport, "Content", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100}});
    auto& layout = content.Add<LayoutGroup>();
    layout.axis = LayoutGroup::Axis::Vertical;
    layout.spacing = kLotSpacing;
    // Room above the first entry for its discount badge, which stands out over the entry's corner.
    layout.padding = Borders{30, 30, 40, 44};
    layout.childAlignment = {0.5f, 1};
    content.Add<SizeFitter>();
    // ListFit reads the layout group on its own node and the size of that node's parent, so it has
    // to sit on the column, directly under the window.
    content.Add<ListFit>().entryHeight = entryHeight;
    auto& scroll = viewport.Add<ScrollView>();
    scroll.content = content;
    return content;
}

/// The free-video row at the top of the coin and energy tabs.
/// A tab's free-video row takes its room above the tab's list only while it shows: without it, the list starts
/// where the row would stand.
class FreeRowRoom final : public Component {
public:
    // This is the scrolling window and not the column inside it, whose position belongs to the
    // scroll view.
    Ref<Node> list;
    // Both values are distances down from the frame's top, given as positive numbers; Place turns
    // the sign.
    float withRow = 0;
    float withoutRow = 0;

    void Place(bool shown) {
        // The row may be switched on or off before the list is set or after it is gone, and there
        // is nothing to move then.
        if (!list) return;
        const float top = shown ? withRow : withoutRow;
        // Position and height change by the same amount. Moving the window alone would push its
        // lower edge out of the frame.
        list->SetAnchoredPosition({0, -top});
        list->SetSizeDelta({0, -top});
    }

protected:
    // The list follows the row's own switching, so whoever shows or hides the row need not know
    // about the list.
    void OnEnable() override { Place(true); }
    void OnDisable() override { Place(false); }
};

void GiveRoomToFreeRow(Node& row, Node& list, float withRow, float withoutRow) {
    auto& room = row.Add<FreeRowRoom>();
    room.list = list;
    room.withRow = withRow;
    room.withoutRow = withoutRow;
    // The row is already off when it gets this component, so no switch need come to place the
    // list. The first placing is done by hand, once the three fields are set.
    room.Place(row.ActiveSelf());
}

// Makes the row with its button and leaves it switched off; the caller stores the returned node in
// the free offer controller.
Node& FreeRow(Node& tab, const char* name, const char* key, float top, std::function<void()> watch) {
    Node& row = kit::Box(tab, name, Place::Top(top, {980, 150}));
    kit::Plaque(row, "Back", Place::Fill(), true);
    kit::Picture(row, "Video", "icon_coin", Place::Center({-400, 0}, {120, 120}))
        .SetSprite(Assets::GetSprite("shop/video"));
    LiveTitle(row, "Text", Place::Center({-40, 0}, {520, 110}), key, 52);
    Button& button = kit::TextButton(row, "Watch", Tone::Violet, Place::Center({340, 0}, {260, 120}),
                                     MUtil::Tr("Shop.Free.Watch"), 48);
    Live(*button.GetNode().GetInChildren<Label>(true), "Shop.Free.Watch");
    button.AddListener(button, std::move(watch));
    // Until the row is switched on, the list below takes up its room.
    row.SetActive(false);
    return row;
}

/// The classic chest tab: a card per coin-priced offer with its picture, name, coin price, buy and info buttons.
void ClassicChests(Node& tab) {
    // Card i stands for offer i of ShopChests::Offers in everything it does: picture, name, price,
    // buying and information. The code here and the component both go through that function, so
    // they cannot disagree about the order.
    auto& chests = tab.Add<ShopChests>();
    ShopChests* shop = &chests;
    // Pairs of picture and name, held as Refs because the callback at the end of this function
    // uses them long after it has returned.
    std::vector<std::pair<Ref<Image>, Ref<Label>>> faces;
    // The cards stand in a column and grow alike to fill the frame on a tall screen; what their growth leaves is
    // shared above and below them.
    Node& column = kit::Box(tab, "Cards", Place::Fill());
    auto& layout = column.Add<LayoutGroup>();
    layout.axis = LayoutGroup::Axis::Vertical;
    layout.spacing = kClassicSpacing;
    layout.padding = Borders{0, 30, 0, 30};
    layout.childAlignment = {0.5f, 0.5f};
    // Cards are at least 300 tall and at most 480. Switched-off cards are not counted, so fewer
    // offers give the remaining cards more height.
    column.Add<ListFit>().entryHeight = kClassicCard.y;
    for (int i = 0; i < kClassicCards; ++i) {
        Node& card = kit::Box(column, "Card" + std::to_string(i), Place::Center({0, 0}, kClassicCard));
        kit::Plaque(card, "Back", Place::Fill());
        Image& picture =
            kit::Picture(card, "Picture", "icon_chest", {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {170, 0}, {260, 250}});
        picture.preserveAspect = true;
        Label& name = kit::Title(card, "Name", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {330, 50}, {340, 90}}, "", 56);
        name.SetAlign(TextAlign::Left);
        kit::Picture(card, "Coin", "icon_coin", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {330, -50}, {60, 62}});
        Label& price = kit::Title(card, "Price", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {400, -50}, {270, 70}}, "", 52);
        price.SetAlign(TextAlign::Left);
        // Prices are added in card order, since ShopChests matches this list with the offers by
        // position.
        chests._price.emplace_back(price);
        Button& buy = kit::TextButton(card, "Buy", Tone::Green, {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-30, 0}, {260, 130}},
                                      MUtil::Tr("Shop.Classic.Buy"), 52);
        Live(*buy.GetNode().GetInChildren<Label>(true), "Shop.Classic.Buy");
        buy.AddListener(buy, [shop, i] { shop->BuyChest(i); });
        Button& info =
            kit::TextButton(card, "Info", Tone::Blue, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {60, 56}, {88, 88}}, "i", 56);
        info.AddListener(info, [shop, i] { shop->OpenInfo(i); });
        faces.emplace_back(picture, name);
        // The name is the offer's own text key, known once the configuration is in.
        auto& live = name.GetNode().Add<LiveText>();
        live.label = &name;
        // The offer is looked up again at each call, so the name follows a new configuration or
        // language. Without a project, or past the last offer, the text is empty.
        live.text = [i] {
            const MProject* project = GameModel::Project.get();
            const auto offers = project ? ShopChests::Offers(*project) : std::vector<const MSoftOffer*>{};
            return static_cast<std::size_t>(i) < offers.size() ? MUtil::Tr(offers[static_cast<std::size_t>(i)]->Id)
                                                               : std::string();
        };
    }
    // Runs for the configuration and refreshes the cards from it: shows those that have an offer,
    // sets their picture and writes their name. Without a project the cards are left as they are.
    GameModel::Check(chests, [faces] {
        const MProject* project = GameModel::Project.get();
        if (!project) return;
        const auto offers = ShopChests::Offers(*project);
        for (std::size_t i = 0; i < faces.size(); ++i) {
            Image* picture = faces[i].first.TryGet();
            Label* name = faces[i].second.TryGet();
            // The card is reached through its picture, so a pair that has lost either part is left
            // alone.
            if (!picture || !name) continue;
            // A card beyond the configured offers has nothing to sell.
            picture->GetNode().Parent()->SetActive(i < offers.size());
            if (i >= offers.size()) continue;
            picture->SetSprite(LotSprite(offers[i]->Id));
            // The name is written at once, so that it changes together with the picture.
            if (auto* live = name->GetNode().Get<LiveText>()) live->Write();
        }
    });
}

}  // namespace

// Lists come before the model's parents are set, and the model's hooks before the free rows, which
// need the tab panels and the list positions worked out in the loop.
void BuildShopPage(Node& page) {
    UIElement& pageElement = Panel(page, "Shop", "Main");
    (void)pageElement;
    kit::Fill(page, "Back", kBackLow, Place::Fill()).raycastTarget = true;
    kit::Fill(page, "Sky", kBackTop, {{0, 0.5f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    // The body is 150 + 190 = 340 shorter than the page and shifted up by (190 - 150) / 2 = 20,
    // which leaves 150 free for the header and 190 for the bar at the foot.
    Node& body = kit::Box(
        page, "Body",
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, (kBarHeight - kHeaderHeight) / 2}, {0, -(kBarHeight + kHeaderHeight)}});
    Live(kit::Ribbon(body, "Title", Place::Top(-10, {760, 150}), MUtil::Tr("Shop.Title")), "Shop.Title");
    Button& close = kit::CloseButton(body, "Close", Place::TopRight({-70, -70}, {110, 110}));

    auto& tabs = page.Add<ShopTabs>();
    const float tabCount = static_cast<float>(kTabs.size());
    // Five tabs of 190 with four gaps of 12 make a row 998 wide.
    Node& tabRow =
        kit::Box(body, "Tabs", Place::Top(-170, {tabCount * kTabSize.x + (tabCount - 1) * kTabSpacing, kTabSize.y}));
    Node& frame = kit::Box(body, "Frame", {{0, 0}, {1, 1}, {0.5f, 1}, {0, -150}, {-40, -300}});
    frame.SetAnchors({0, 0}, {1, 1});
    frame.SetPivot({0.5f, 0.5f});
    frame.SetAnchoredPosition({0, -150});
    // The frame is 300 shorter than the body and its centre is 150 lower, so it begins 300 below
    // the body's top, under the title and tabs, and ends at its foot. The 40 in width leaves 20 on
    // each side.
    frame.SetSizeDelta({-40, -300});
    kit::Plaque(frame, "Back", Place::Fill(), true);

    auto& model = page.Add<ShopModel>();
    // Just the first four tabs fill these arrays; the classic tab leaves the loop before it could
    // index past their end.
    std::array<Node*, kListTabs> lists{};
    float freeTop = -20;
    std::array<float, kListTabs> listTops{};
    for (std::size_t i = 0; i < kTabs.size(); ++i) {
        const TabLook& look = kTabs[i];
        // Tabs are spaced 202 apart about the row's centre: the first is at -404, the third at 0
        // and the last at 404.
        const float x = (static_cast<float>(i) - (tabCount - 1) / 2) * (kTabSize.x + kTabSpacing);
        Node& tabNode = kit::Box(tabRow, std::string(look.name) + "Tab", Place::Center({x, 0}, kTabSize));
        Image& face = kit::Picture(tabNode, "Face", "icon_coin", Place::Fill());
        face.SetSprite(Assets::GetSprite("shop/tab_off"));
        face.SetType(ImageType::Sliced);
        face.raycastTarget = true;
        Button& button = tabNode.Add<Button>();
        LiveTitle(tabNode, "Text", Place::Fill(14), look.key, 44);
        Node& panel = kit::Box(frame, look.name, Place::Fill());
        // The tab can be opened by this name in the category "Shop", as the header's coin button
        // does with "Soft".
        UIElement& element = Panel(panel, look.name, "Shop");
        tabs.Add(element, face, button);
        if (i >= kListTabs) {
            ClassicChests(panel);
            continue;
        }
        // Coins and energy, the first two tabs, are the ones with a free-video row.
        const bool free = i < 2;
        // The coin tab opens with the VIP banner, above its free-video row.
        const float banner = i == 0 ? BuildVipBanner(panel) : 0;
        // The chest and ship tabs show their entries large.
        const float entry = i < 2 ? kLotSize.y : kTallLotSize.y;
        // With a banner 200 high, the coin list starts at 220 without the free row and at 390 with
        // it, while the row itself stands at 220. The energy tab has no banner and uses 20, 190
        // and 20.
        listTops[i] = 20 + banner;
        lists[i] = &TabList(panel, (free ? 20 + kFreeRowRoom : 20) + banner, entry);
        if (banner > 0) freeTop = -20 - banner;
    }
    // The indices follow kTabs, so each parent must match the tab at that position.
    model._softParent = *lists[0];
    model._energyParent = *lists[1];
    model._chestParent = *lists[2];
    model._shipParent = *lists[3];
    Node* chestList = lists[2];
    // One maker serves three tabs and tells them apart by the parent it is given: entries in the
    // chest list are tall, those for coins and energy are low.
    model._makeLot = [chestList](Node& parent) -> ShopLotView& { return MakeLot(parent, false, &parent == chestList); };
    model._makeShipLot = [](Node& parent) -> ShopLotView& { return MakeLot(parent, true, true); };
    model._sprite = LotSprite;
    model._showChestInfo = [](const MSoftOffer& offer) {
        // The popup may not exist yet, and the tap is ignored then.
        if (ChestPopupView::Instance) ChestPopupView::Instance->Show(offer);
    };
    model._showShip = [](const MShopOffer& offer) { ShopShipPopupView::Show(offer); };

    auto& free = page.Add<FreeOfferController>();
    // The panel is found by its tab's name and has to exist by now. The row goes at the height
    // worked out in the loop, below the banner if there is one.
    free._activateMoney =
        FreeRow(*frame.Find("Soft"), "FreeMoney", "Shop.Free.Coins", freeTop, [&free] { free.FreeMoney(); });
    free._activateEnergy =
        FreeRow(*frame.Find("Energy"), "FreeSpin", "Shop.Free.Energy", -20, [&free] { free.FreeSpin(); });
    // The lists hold their entries; the window each scrolls in is what moves.
    GiveRoomToFreeRow(*free._activateMoney, *lists[0]->Parent(), listTops[0] + kFreeRowRoom, listTops[0]);
    GiveRoomToFreeRow(*free._activateEnergy, *lists[1]->Parent(), listTops[1] + kFreeRowRoom, listTops[1]);

    ShopModel* shop = &model;
    close.AddListener(close, [shop] {
        // The page is hidden through the element system, by the same name and category it was
        // given at the top of this function.
        UIElements::Current().Hide("Shop", "Main");
        // During a sale the page keeps its sale entries for the next opening.
        if (!GameManager::Sale.Get()) shop->Disable();
    });
}

// Expects the canvas to hold the header and the pages already, because the coin button and the
// places for the timed offers are looked up in it by path.
void BuildShopWindows(Node& canvas) {
    canvas.Add<PurchaseListener>();

    kit::Window success =
        kit::PopupWindow(canvas, "ShopSuccess", "Shop", kResultWindow, MUtil::Tr("Shop.Success.Title"));
    Live(*success.title, "Shop.Success.Title");
    // The popup's node is "ShopSuccess", but its element is "Success" in the category "Shop",
    // which it shares with the tabs. A tab of the same name would clash with it.
    success.element->name = "Success";
    // The popup goes away by itself after 2.5 seconds, or earlier with a tap on either button.
    success.element->autoHide = kSuccessOnScreen;
    kit::Picture(*success.body, "Chest", "icon_chest", Place::Top(-30, {260, 220}));
    LiveBody(*success.body, "Text", Place::Top(-270, {720, 110}), "Shop.Success.Text");
    Button& fine =
        kit::TextButton(*success.body, "SuccessOK", Tone::Green, Place::Bottom(40, {360, 130}), MUtil::Tr("Shop.OK"));
    Live(*fine.GetNode().GetInChildren<Label>(true), "Shop.OK");
    UIElement* successElement = success.element;
    fine.AddListener(fine, [successElement] { successElement->Hide(); });
    success.close->AddListener(*success.close, [successElement] { successElement->Hide(); });

    kit::Window failed = kit::PopupWindow(canvas, "ShopFailed", "Shop", kResultWindow, MUtil::Tr("Shop.Failed.Title"));
    Live(*failed.title, "Shop.Failed.Title");
    failed.element->name = "Failed";
    LiveBody(*failed.body, "Text", Place::Top(-30, {720, 230}), "Shop.Failed.Text");
    Button& mail = kit::TextButton(*failed.body, "Support", Tone::Blue, Place::Bottom(190, {520, 120}),
                                   MUtil::Tr("Shop.Failed.Support"), 48);
    Live(*mail.GetNode().GetInChildren<Label>(true), "Shop.Failed.Support");
    // The component sits on a node beside the popup, so it does not depend on the popup being
    // switched on. It gets the popup's element as its root.
    auto& support = kit::Box(canvas, "ShopFailedBehaviour", Place::Fill()).Add<PurchaseFailed>();
    support._root = *failed.element;
    // The reference leads to the component on its node, so it stays valid for the listener after
    // this function returns.
    mail.AddListener(mail, [&support] { support.SendEmail(); });
    Button& okay =
        kit::TextButton(*failed.body, "FailedOK", Tone::Green, Place::Bottom(40, {360, 130}), MUtil::Tr("Shop.OK"));
    Live(*okay.GetNode().GetInChildren<Label>(true), "Shop.OK");
    UIElement* failedElement = failed.element;
    okay.AddListener(okay, [failedElement] { failedElement->Hide(); });
    failed.close->AddListener(*failed.close, [failedElement] { failedElement->Hide(); });

    // The HUD's coin plus opens the page on its coin packs.
    if (Node* plus = canvas.Find("Header/Row/Gold/CoinsPlus")) {
        // The coin button is also registered for the tutorial, under the name "Shop".
        ConnectNavBarToTutorial::Connect(*plus, "Shop", TutorialTargets::NavBarType::HomeShip);
        if (auto* button = plus->Get<Button>()) {
            button->AddListener(*button, [] { UIElements::Current().Show("Soft", "Shop"); });
        }
    }

    BuildNoMoneyForChest(canvas);
    BuildChestInfo(canvas);
    BuildShipPopup(canvas);
    BuildVideoOffers(canvas);
    // This call looks for the race windows and the slot page in the canvas and sets the offers'
    // node beneath those windows if they are there.
    BuildTimedOffers(canvas);
}

}  // namespace sr::scenes
