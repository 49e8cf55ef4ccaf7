/*
 * Builds the main screen's social popups (personalization, news, feedback, rating and joined
 * friend) and the nodes for the avatar, push and log components. For a popup, the builder makes a
 * kit window, adds the controlling component on its own node beside it, and fills that component's
 * fields with pointers to the labels, images and buttons it drives. Tiles and news rows that are
 * made later come from template functions stored in the controller. Some classes are also joined
 * through static hooks, so that chest and race data reach them without a direct link.
 */
#include <array>

#include "config/m_util.h"
#include "engine/assets/assets.h"
#include "engine/scene/drawable.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "engine/widgets/layout_group.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text_field.h"
#include "meta/chests/chest_controller.h"
#include "protocol/sailrace.pb.h"
#include "race/sailrace_manager.h"
#include "scenes/kit/kit.h"
#include "scenes/main/live_text.h"
#include "scenes/main/main_parts.h"
#include "session/avatar_manager.h"
#include "session/hide_ui_when_disconnect.h"
#include "session/push_manager.h"
#include "session/ui_avatar_fb.h"
#include "tutorial/tutorial_targets.h"
#include "ui/social/friend_joined.h"
#include "ui/social/news_controller.h"
#include "ui/social/personalization.h"
#include "ui/social/rate_us_view.h"
#include "ui/social/ux_log.h"

namespace sr::scenes {

using kit::Place;
using kit::Tone;

namespace {

// Popups of the main screen lie under the settings page, which the personalization window can open.
constexpr int kPopupOrder = 18;

constexpr Vec2 kPersonalizationSize{1000, 1660};
constexpr float kTile = 128;
// Tile and gap together make a pitch of 142, the figure behind the size of the avatar grid.
constexpr float kTileGap = 14;
constexpr int kTileColumns = 6;
constexpr Vec2 kNewsSize{960, 1380};
constexpr float kNewsRow = 170;
constexpr Vec2 kRateSize{900, 860};
constexpr Vec2 kFormSize{920, 1320};
constexpr float kStar = 130;
// A reason to tick in the feedback form: tall enough for a two-line reason inside the plate's face.
constexpr Vec2 kReasonSize{390, 130};
// The plate height of 130 plus a gap of 12; change it together with kReasonSize.
constexpr float kReasonStep = 142;
constexpr Vec2 kFriendSize{860, 980};

// Callers pass the bare name: "ring" becomes "avatars/ring".
SpritePtr Avatar(const std::string& name) {
    return Assets::GetSprite("avatars/" + name);
}

// The key that gives the label its first text is the one handed to Live, so a caller states it
// once.
Label& LiveBody(Node& parent, std::string name, const Place& place, const std::string& key, float size = 40) {
    return Live(kit::Body(parent, std::move(name), place, MUtil::Tr(key), size), key);
}

// Needs the button's node to have a child named "Label" with a Label on it, since the result of
// the search is used at once.
Button& LiveButton(Node& parent, std::string name, Tone tone, const Place& place, const std::string& key,
                   float size = 56) {
    Button& button = kit::TextButton(parent, std::move(name), tone, place, MUtil::Tr(key), size);
    Live(*button.GetNode().FindChild("Label")->Get<Label>(), key);
    return button;
}

// Works on the Canvas of the window's root, so it can run only after PopupWindow has made the
// window. It sets the order and the override flag together.
void OnTop(kit::Window& window) {
    auto* canvas = window.root->Get<Canvas>();
    canvas->sortingOrder = kPopupOrder;
    canvas->overrideSorting = true;
}

/// An avatar disc inside its border; the view loads the picture.
UIAvatarFB& AvatarView(Node& parent, std::string name, const Place& place, Node** normal = nullptr,
                       Node** vip = nullptr) {
    Node& box = kit::Box(parent, std::move(name), place);
    // The inset is 6% of the place's width, so that the picture stays inside the ring: a 210 wide
    // avatar gets 12.6 on each side. It needs a place with a real width; a stretched one with size
    // 0 would get no inset.
    Image& face = kit::Picture(box, "Face", "glow", Place::Fill(place.size.x * 0.06f));
    // This replaces the "glow" sprite that the picture was created with, and gives the disc a face
    // before the view has loaded anything.
    face.SetSprite(Avatar("default"));
    face.preserveAspect = true;
    Image& ring = kit::Picture(box, "Ring", "glow", Place::Fill());
    ring.SetSprite(Avatar("ring"));
    // The two out parameters are optional. A caller that wants to switch borders passes both; the
    // news rows and the friend window pass neither.
    if (normal) *normal = &ring.GetNode();
    // The VIP ring is made only on request. It covers the normal ring and starts switched off, so
    // the normal border is what shows first.
    if (vip) {
        Image& gold = kit::Picture(box, "VipRing", "glow", Place::Fill());
        gold.SetSprite(Avatar("ring_vip"));
        gold.GetNode().SetActive(false);
        *vip = &gold.GetNode();
    }
    auto& view = box.Add<UIAvatarFB>();
    view._img = &face;
    view._defaultImage = Avatar("default");
    return view;
}

// --- Personalization ---------------------------------------------------------------------------------------------

Personalization::Tile MakeTile(Node& parent, const std::string& name, SpritePtr picture) {
    // Makes the parts shared by fixed and built-in tiles. The badge field is left alone here;
    // NewBadge fills it for the tiles that have one.
    Personalization::Tile tile;
    Image& background = kit::Picture(parent, name, "item_tile", Place::Center({0, 0}, {kTile, kTile}));
    // The background is what catches the tap for the Button added to the same node.
    background.raycastTarget = true;
    Node& node = background.GetNode();
    node.Add<Button>();
    tile.node = &node;
    tile.name = name;
    tile.background = &background;
    // A negative margin lets the light reach 22 past each edge, 172 across on a 128 tile. It is
    // made before the icon, so it lies under it.
    Image& light = kit::Picture(node, "Light", "glow", Place::Fill(-22));
    light.color = Color::Hex(0xffd84a);
    tile.light = &light.GetNode();
    Image& icon = kit::Picture(node, "Icon", "glow", Place::Fill(10));
    // The picture may be null: the tile template passes nullptr, and the sprite is then up to
    // whoever called the template, through tile.icon.
    icon.SetSprite(std::move(picture));
    icon.preserveAspect = true;
    tile.icon = &icon;
    return tile;
}

// Expects a tile from MakeTile, as it hangs the badge on tile.node, at the upper right corner, and
// records it in tile.badge.
void NewBadge(Personalization::Tile& tile) {
    Image& badge =
        kit::Picture(*tile.node, "New", "badge_number", {{1, 1}, {1, 1}, {0.5f, 0.5f}, {-18, -10}, {92, 48}});
    Live(kit::Title(badge.GetNode(), "Text", Place::Fill(4), MUtil::Tr("Personalization.New"), 26),
         "Personalization.New");
    tile.badge = &badge.GetNode();
}

// The panel stretches over its parent, but is 120 shorter and shifted down by 60. Its foot
// therefore stays on the parent's foot and the top 120 are left free above it. `visible` decides
// which of the two pages is up at the start.
UIElement& Panel(Node& parent, const char* name, bool visible) {
    Node& panel = kit::Box(parent, name, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -60}, {0, -120}});
    panel.Add<Canvas>();
    auto& element = panel.Add<UIElement>();
    element.name = name;
    element.category = "Main";
    element.visibleAtStart = visible;
    element.disableWhenHidden = true;
    element.inAnimations = {{UIAnimation::Kind::Fade, {}, -1, Seconds{0.15}, Seconds{0}, Ease::OutQuad}};
    element.outAnimations = {{UIAnimation::Kind::Fade, {}, -1, Seconds{0.1}, Seconds{0}, Ease::InQuad}};
    return element;
}

// Here `window` is the Personalization component, not a kit::Window. The button listeners keep a
// reference to it, so it has to live as long as they do.
void BuildPersonalizationMain(Node& main, Personalization& window) {
    // The avatar as others will see it, the name and the VIP line.
    window._avatar =
        &AvatarView(main, "Avatar", Place::TopLeft({120, -120}, {210, 210}), &window._normalBorder, &window._vipBorder);
    Image& box = kit::Picture(main, "NameField", "plaque_cream", Place::TopLeft({555, -78}, {600, 112}));
    box.raycastTarget = true;
    auto& field = box.GetNode().Add<TextField>();
    field.characterLimit = 20;
    // Text and hint share one rectangle, 20 in from the left and 100 from the right. The clear
    // button reaches 96 in from the right edge, so a long name stops short of it.
    field.text = &kit::Body(box.GetNode(), "Text", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, 0}, {-120, -24}}, "", 44);
    field.placeholder = &LiveBody(box.GetNode(), "Hint", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, 0}, {-120, -24}},
                                  "Personalization.NameHint", 38);
    field.placeholder->color = Color::Hex(0x6b3f1d, 0.5f);
    window._nameField = &field;
    Button& clear = kit::PictureButton(box.GetNode(), "ClearName", "button_close",
                                       {{1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-52, 0}, {88, 88}});
    // Focus returns to the field after clearing, so the player can type the new name without
    // another tap.
    clear.AddListener(clear, [&field] {
        field.SetText("");
        field.Focus();
    });

    Node& vip = kit::Box(main, "Vip", Place::TopLeft({555, -190}, {600, 80}));
    Label& active = kit::Title(vip, "Active", Place::Fill(), "", 40);
    active.color = Color::Hex(0xffd84a);
    // One label serves two fields: its node is what gets shown or hidden, and its text carries the
    // remaining time.
    window._vipActive = &active.GetNode();
    window._vipRemainingTime = &active;
    // Lies in the same place as the active line, so the two are alternatives and not a pair.
    window._vipInactive = &LiveBody(vip, "Inactive", Place::Fill(), "Personalization.vip.inactive", 36).GetNode();

    // Every avatar on a grid: the social picture and the default first, then the built-in ones.
    Node& grid = kit::Box(main, "Avatars", Place::Top(-270, {6 * (kTile + kTileGap), 5 * (kTile + kTileGap)}));
    auto& layout = grid.Add<LayoutGroup>();
    layout.axis = LayoutGroup::Axis::Grid;
    layout.cellSize = {kTile, kTile};
    layout.columns = kTileColumns;
    layout.gridSpacing = {kTileGap, kTileGap};
    window._content = &grid;
    // Has to be set before the next line, which reads it as the tile's picture.
    window._fbDefault = Avatar("social_default");
    window._facebookTile = MakeTile(grid, Personalization::FacebookTile, window._fbDefault);
    Image& marker = kit::Picture(*window._facebookTile.node, "FB", "badge_dot",
                                 {{1, 0}, {1, 0}, {0.5f, 0.5f}, {-20, 20}, {40, 40}});
    marker.color = Color::Hex(0x3d7bf0);
    window._facebookIconMarker = &marker.GetNode();
    window._defaultTile = MakeTile(grid, Personalization::DefaultIcon, Avatar("default"));
    // Captures nothing, so it can be kept and called long after this function has returned. Unlike
    // the two fixed tiles, these come with a "New" badge and without a picture.
    window._tileTemplate = [](Node& content, const std::string& name) {
        Personalization::Tile tile = MakeTile(content, name, nullptr);
        NewBadge(tile);
        return tile;
    };

    // A guest is told that linking keeps the progress; the login button replaces OK for the social picture.
    window._saveProgressPart =
        &LiveBody(main, "SaveProgress", Place::Top(-1010, {860, 120}), "Personalization.SaveProgress", 36).GetNode();
    Button& ok = LiveButton(main, "Ok", Tone::Green, Place::Bottom(10, {520, 150}), "Personalization.Ok", 64);
    ok.AddListener(window, [&window] { window.Accept(); });
    ConnectRectToTutorial::Connect(ok.GetNode(), "AskNameSecondStep");
    window._okButton = &ok.GetNode();
    // Shares its place with OK. It is switched off below, so that OK is the button seen first, and
    // the view gets both nodes to swap them.
    Button& login = LiveButton(main, "Login", Tone::Violet, Place::Bottom(10, {520, 150}), "Personalization.Login");
    login.AddListener(window, [&window] { window.Facebook(); });
    window._loginButton = &login.GetNode();
    login.GetNode().SetActive(false);

    // The bubble that tells where a locked avatar is won.
    Node& bubble = kit::Plaque(main, "Available", Place::Center({0, 0}, {560, 150}), true);
    window._availableText = &kit::Title(bubble, "Text", Place::Fill(18), "", 36);
    window._available = &bubble;
}

}  // namespace

// Adds the window, then the view beside it, then the two pages. The view must exist before
// BuildPersonalizationMain, which stores its pointers there.
UIElement& BuildPersonalization(Node& canvas) {
    kit::Window window =
        kit::PopupWindow(canvas, "Personalization", "Main", kPersonalizationSize, MUtil::Tr("Personalization.Title"));
    Live(*window.title, "Personalization.Title");
    OnTop(window);
    // Behaviour sits beside the window: a hidden window's node is switched off, and this must run all the same.
    auto& view = canvas.AddChild("PersonalizationView").Add<Personalization>();
    view._uiElement = window.element;
    // The cross reports to the view's Cancel, the counterpart of Accept on the OK button.
    window.close->AddListener(view, [&view] { view.Cancel(); });

    Node& body = *window.body;
    Button& mainTab =
        LiveButton(body, "PersonalizationTab", Tone::Blue, Place::Top(-40, {410, 100}), "Personalization.Tab.Main", 44);
    // Place::Top sets only the height, so the sideways shift follows here. At 215 either way, two
    // buttons 410 wide leave a gap of 20.
    mainTab.GetNode().SetAnchoredPosition({-215, -40});
    mainTab.AddListener(view, [&view] { view.OpenPersonalizationPage(); });
    Button& settingsTab =
        LiveButton(body, "SettingsTab", Tone::Blue, Place::Top(-40, {410, 100}), "Personalization.Tab.Settings", 44);
    settingsTab.GetNode().SetAnchoredPosition({215, -40});
    settingsTab.AddListener(view, [&view] { view.OpenSettingsPage(); });
    view._personalizationButton = mainTab.GetNode().Get<Image>();
    view._settingsButton = settingsTab.GetNode().Get<Image>();
    // The tint marks the open tab, and the main page is the one created visible below. Changing
    // the starting page means changing both.
    view._personalizationButton->color = Color::Hex(0x9aa3b5);

    UIElement& main = Panel(body, "PersonalizationMain", true);
    BuildPersonalizationMain(main.GetNode(), view);

    UIElement& settings = Panel(body, "PersonalizationSettings", false);
    LiveBody(settings.GetNode(), "Text", Place::Top(-80, {800, 200}), "Personalization.Settings.Text", 42);
    Button& open = LiveButton(settings.GetNode(), "OpenSettings", Tone::Green, Place::Top(-330, {600, 150}),
                              "Personalization.Settings.Open");
    // Name and category must be the ones BuildSettings gives its window, "Settings" and "Main".
    open.AddListener(view, [] { UIElements::Current().Show("Settings", "Main"); });
    return *window.element;
}

// --- News ----------------------------------------------------------------------------------------------------------

void BuildNews(Node& canvas) {
    kit::Window window = kit::PopupWindow(canvas, "News", "Main", kNewsSize, MUtil::Tr("News.Title"));
    Live(*window.title, "News.Title");
    OnTop(window);
    window.root->Add<HideUiWhenDisconnect>();
    Node& body = *window.body;
    LiveBody(body, "Subtitle", Place::Top(-40, {820, 80}), "News.Subtitle", 38);

    // Leaves the top 140 to the subtitle, which starts at 40 and is 80 high.
    Node& viewport = kit::Box(body, "Rows", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -70}, {0, -140}});
    viewport.Add<Image>().color = Color::Hex(0xffffff, 0);
    viewport.SetClipsChildren(true);
    auto& scroll = viewport.Add<ScrollView>();
    // Pinned to the top edge with zero height of its own. The SizeFitter takes the height from the
    // rows, and the pivot at the top makes the list grow downwards.
    Node& content = kit::Box(viewport, "Content", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
    auto& layout = content.Add<LayoutGroup>();
    layout.spacing = 14;
    layout.controlCrossSize = true;
    content.Add<SizeFitter>();
    scroll.content = &content;

    auto& news = canvas.AddChild("NewsView").Add<NewsController>();
    news._window = window.element;
    news._content = &content;
    // Builds one empty row and returns its node; the NewsItem on it holds pointers to the parts to
    // be filled. Nothing is captured, so the controller may call it at any later time.
    news._rowTemplate = [](Node& parent) -> Node& {
        Node& row = kit::Plaque(parent, "NewsRow", Place::Center({0, 0}, {840, kNewsRow}));
        auto& item = row.Add<NewsItem>();
        item._avatar = &AvatarView(row, "Avatar", {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {90, 0}, {130, 130}});
        // The text starts at 170 because the avatar, centred at 90 and 130 wide, ends at 155.
        item._name = &kit::Title(row, "Name", {{0, 1}, {1, 1}, {0, 1}, {170, -16}, {-330, 60}}, "", 42);
        item._name->SetAlign(TextAlign::Left);
        item._action = &kit::Body(row, "Action", {{0, 0}, {1, 0}, {0, 0}, {170, 14}, {-330, 80}}, "", 34);
        item._action->SetAlign(TextAlign::Left);
        item._time = &kit::Body(row, "Time", {{1, 1}, {1, 1}, {1, 1}, {-24, -16}, {150, 44}}, "", 28);
        item._time->SetAlign(TextAlign::Right);
        // The three icons share one spot, so they are meant to show one at a time. Their order in
        // _icons is attack, robbery, shield, and code that picks one by index depends on it.
        for (const char* icon : {"slot/symbol_attack", "slot/symbol_robbery", "slot/symbol_shield"}) {
            Image& picture = kit::Picture(row, "Icon", "glow", {{1, 0}, {1, 0}, {0.5f, 0.5f}, {-80, 60}, {96, 96}});
            picture.SetSprite(Assets::GetSprite(icon));
            picture.preserveAspect = true;
            item._icons.push_back(&picture.GetNode());
        }
        return row;
    };
}

// --- Rate us ---------------------------------------------------------------------------------------------------------

void BuildRateUs(Node& canvas) {
    // The feedback form is built before the rating window, because the rating view stores a
    // pointer to its component.
    kit::Window form = kit::PopupWindow(canvas, "SendResume", "Main", kFormSize, MUtil::Tr("Feedback.Title"));
    Live(*form.title, "Feedback.Title");
    OnTop(form);
    auto& resume = canvas.AddChild("SendResumeView").Add<SendResume>();
    resume._element = form.element;
    resume.CloseButton = form.close;
    Node& fbody = *form.body;
    Node& shown = kit::Box(fbody, "Stars", Place::Top(-40, {5 * 96.0f, 90}));
    // A grey star lies under each shown one, so hiding a shown star uncovers the grey. The offsets
    // run from -192 to 192 in steps of 96, which centres a row of five.
    for (int i = 0; i < RateUsView::kStars; ++i) {
        kit::Picture(shown, "Empty" + std::to_string(i), "icon_star",
                     Place::Center({-192.0f + 96.0f * static_cast<float>(i), 0}, {84, 84}))
            .SetGrey(true);
        resume._stars.push_back(&kit::Picture(shown, "Shown" + std::to_string(i), "icon_star",
                                              Place::Center({-192.0f + 96.0f * static_cast<float>(i), 0}, {84, 84}))
                                     .GetNode());
    }
    LiveBody(fbody, "Question", Place::Top(-140, {800, 110}), "Feedback.Question", 40);
    // This order is the order on the form, read left to right and then down.
    constexpr std::array<EBadPracticeItem, 8> kItems{
        EBadPracticeItem::BUGS,      EBadPracticeItem::CHEATERS,       EBadPracticeItem::ART,
        EBadPracticeItem::INTERFACE, EBadPracticeItem::OVERGAMEPLAYER, EBadPracticeItem::GAMBLING,
        EBadPracticeItem::SAILRACE,  EBadPracticeItem::BASEBUILDING};
    for (std::size_t i = 0; i < kItems.size(); ++i) {
        // Name() supplies both the end of the translation key and the name of the node, so a new
        // reason needs a text under the matching key.
        const std::string key = std::string("Feedback.Item.") + Name(kItems[i]);
        const std::size_t line = i / 2;
        const Place at = Place::Top(-270 - kReasonStep * static_cast<float>(line), kReasonSize);
        Image& row = kit::Picture(fbody, Name(kItems[i]), "plaque_cream", at);
        row.GetNode().SetAnchoredPosition({i % 2 == 0 ? -200.0f : 200.0f, at.position.y});
        row.raycastTarget = true;
        auto& button = row.GetNode().Add<Button>();
        Node& box = kit::Plaque(row.GetNode(), "Box", {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {50, 0}, {70, 70}}, true);
        Image& tick = kit::Picture(box, "Tick", "icon_star", Place::Fill(6));
        // The plate's rim and its shadow take more at the foot than at the top: the text keeps inside the face.
        LiveBody(row.GetNode(), "Text", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {38, 4}, {-115, -36}}, key, 34);
        // The flag starts as false, so no reason is chosen at first. The button and tick go in
        // beside their reason, which ties a tap to the right entry.
        resume._items.push_back({kItems[i], false, &button, &tick.GetNode()});
    }
    resume.Send = &LiveButton(fbody, "Send", Tone::Green, Place::Bottom(10, {520, 150}), "Feedback.Send", 60);

    kit::Window window = kit::PopupWindow(canvas, "RateUs", "Main", kRateSize, MUtil::Tr("RateUs.Title"));
    Live(*window.title, "RateUs.Title");
    OnTop(window);
    // The view lives beside the window, so that hiding the window never stops it.
    auto& rate = canvas.AddChild("RateUsView").Add<RateUsView>();
    rate._container = window.element;
    rate._close = {window.close};
    rate._sendResume = &resume;
    Node& body = *window.body;
    LiveBody(body, "Text", Place::Top(-40, {780, 160}), "RateUs.Text", 42);
    Node& stars = kit::Box(body, "Rating", Place::Top(-230, {5 * (kStar + 10), kStar}));
    for (int i = 0; i < RateUsView::kStars; ++i) {
        // Centres five stars with a pitch of 140: i = 0 gives -280, i = 2 gives 0 and i = 4 gives
        // 280.
        const Place at = Place::Center({(kStar + 10) * (static_cast<float>(i) - 2), 0}, {kStar, kStar});
        Button& button = kit::PictureButton(stars, "Star" + std::to_string(i + 1), "icon_star", at);
        Image* face = button.GetNode().Get<Image>();
        face->SetGrey(true);
        // The button sets its face's look on every press: the empty star stays grey through them.
        button.normal.grey = true;
        button.pressed.grey = true;
        Image& full = kit::Picture(button.GetNode(), "Full", "icon_star", Place::Fill());
        // A filled star's own face is see-through, which takes no tap: the gold star over it answers instead.
        full.raycastTarget = true;
        // With the face's threshold copied, the gold star answers taps on the same part of its
        // shape as the empty one does.
        full.alphaHitThreshold = face->alphaHitThreshold;
        // The index is the star's position counted from 0, while the node names count from 1:
        // index 0 is "Star1".
        rate._stars[static_cast<std::size_t>(i)] = {&full.GetNode(), &button, face};
    }
    rate._send = &LiveButton(body, "Send", Tone::Green, Place::Bottom(20, {520, 150}), "RateUs.Send", 60);
}

// --- Joined friend ---------------------------------------------------------------------------------------------------

void BuildFriendJoined(Node& canvas) {
    kit::Window window = kit::PopupWindow(canvas, "FriendJoined", "Main", kFriendSize, MUtil::Tr("Friend.Title"));
    Live(*window.title, "Friend.Title");
    OnTop(window);
    auto& joined = canvas.AddChild("FriendJoinedView").Add<FriendJoined>();
    joined._ui = window.element;
    // A static hook, set on the class and not on this instance. It gives the popup access to the
    // closing of a chest without naming ChestController in its own code.
    FriendJoined::ChestClosed = &ChestController::OnClose;
    Node& body = *window.body;
    joined._avatar = &AvatarView(body, "Avatar", Place::Top(-40, {240, 240}));
    joined._name = &kit::Title(body, "Name", Place::Top(-300, {760, 90}), "", 60);
    LiveBody(body, "Text", Place::Top(-400, {760, 110}), "Friend.Text", 40);
    Node& prize = kit::Plaque(body, "Prize", Place::Top(-530, {300, 130}));
    kit::Picture(prize, "Icon", "icon_lightning", Place::Center({-70, 0}, {90, 90}));
    joined._prizeCount = &kit::Title(prize, "Count", Place::Center({50, 0}, {150, 90}), "", 56);
    Button& claim = LiveButton(body, "Claim", Tone::Green, Place::Bottom(10, {520, 150}), "Friend.Claim", 60);
    // The listener needs the element after `window`, a local, is gone, so it copies the pointer.
    UIElement* element = window.element;
    claim.AddListener(joined, [&joined, element] {
        // The claim runs before the window starts to hide.
        joined.Claim();
        element->Hide();
    });
}

// A node with no picture of its own; it shares the fallback portrait that AvatarView uses.
void BuildAvatarManager(Node& canvas) {
    auto& avatars = canvas.AddChild("AvatarManager").Add<AvatarManager>();
    avatars._default = Avatar("default");
}

void BuildPushManager(Node& canvas) {
    canvas.AddChild("PushManager").Add<PushManager>();
    canvas.AddChild("UxLog").Add<UxLog>();
    // The hooks are static members filled with SailraceManager's functions, so PushManager asks
    // for current values when it calls them and keeps no race state from here.
    PushManager::RaceTimeToStart = &SailraceManager::RxTimeToStart;
    PushManager::RaceTimeToEnd = &SailraceManager::RxTimeToEnd;
    PushManager::RaceFuel = &SailraceManager::Fuel;
    // A wrapper is needed because there may be no current ship. That case gives an empty optional,
    // which differs from a ship with 0 fuel. Otherwise the fuel counts as minutes: 90 becomes 90
    // minutes.
    PushManager::RaceShipFuel = []() -> std::optional<std::chrono::minutes> {
        const auto* ship = SailraceManager::CurrentShip();
        if (!ship) return std::nullopt;
        return std::chrono::minutes(ship->Fuel());
    };
}

}  // namespace sr::scenes
