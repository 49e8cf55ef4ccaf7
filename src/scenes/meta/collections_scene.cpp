/*
 * Builds the collections screens from nodes and hands the behaviours what they work with: a paged
 * grid of captain tiles, and a window that shows the nine cards of one set. The wiring goes
 * through public fields of the behaviours, so a field left out here keeps its default at run time.
 * One holder on the canvas carries the page and window behaviours, while the visible parts go to
 * the page and to a popup window. Taps and swipes come back through listeners that hold references
 * to those behaviours.
 */
#include <array>
#include <string>

#include "config/m_util.h"
#include "config/records/m_collection_set.h"
#include "engine/assets/assets.h"
#include "engine/scene/drawable.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "meta/collections/collection_set.h"
#include "meta/collections/collection_set_window.h"
#include "meta/collections/collections_page.h"
#include "meta/quests/quest_chest_popup_view.h"
#include "scenes/kit/kit.h"
#include "scenes/main/live_text.h"
#include "scenes/meta/meta_kit.h"
#include "scenes/meta/meta_scenes.h"

namespace sr::scenes {

namespace {

using kit::Place;

// The captain of each room's set, by room.
constexpr std::array<const char*, 14> kCaptains{"captain",    "sir_osvald", "mario",   "mary",  "mike",
                                                "jacqueline", "gustavo",    "milania", "liang", "pantelis",
                                                "rick",       "bob",        "thomas",  "siren"};
// Three tiles and two gaps make the grid 3 * 290 + 2 * 24 = 918 wide and 3 * 350 + 2 * 24 = 1098
// tall.
constexpr Vec2 kTileSize{290, 350};
constexpr float kTileGap = 24;
constexpr Vec2 kCellSize{230, 300};
// Rows stand far enough apart that a two-line card name clears the stars of the row below.
constexpr float kCellRowGap = 40;
constexpr Color kDoneColor = Color::White();
constexpr Color kNotYetColor = Color::Hex(0xd0d0d0);

// The room number indexes kCaptains directly, so the order of that table matters: room 1 gives
// "crew/sir_osvald_glad". A negative room, or one from 14 up, yields null instead of reading past
// the table, so users of the result must accept a null sprite.
SpritePtr Captain(int room) {
    if (room < 0 || room >= static_cast<int>(kCaptains.size())) return nullptr;
    return Assets::GetSprite(std::string("crew/") + kCaptains[static_cast<std::size_t>(room)] + "_glad");
}

// Turns the whole tile into a button and lays the widget's alternative states over one another:
// Progress and Complete take the same strip at the foot, and Locked covers the full tile. None of
// them is switched off here, so the widget has to choose a state before the tile reads properly.
// The name, counter and captain's picture start empty and are also the widget's to fill.
CollectionSetWidget& Tile(Node& parent, std::string name, const Place& place) {
    Button& button = kit::PictureButton(parent, std::move(name), "item_tile", place);
    Node& tile = button.GetNode();
    auto& widget = tile.Add<CollectionSetWidget>();
    widget._captainSprite = Captain;
    widget._capitanIcon.push_back(Art(tile, "Captain", "", Place::Center({0, 40}, {230, 230})));
    widget._captainName = kit::Title(tile, "Name", Place::Top(-8, {280, 50}), "", 34);
    Node& progress = kit::Box(tile, "Progress", Place::Bottom(16, {260, 70}));
    widget._progressState = progress;
    widget._counter = kit::Title(progress, "Counter", Place::Fill(), "", 46);
    Node& complete = kit::Box(tile, "Complete", Place::Bottom(16, {260, 70}));
    Art(complete, "Star", "kit/icon_star", Place::Center({-90, 0}, {64, 64}));
    Live(kit::Title(complete, "Done", Place::Center({30, 0}, {200, 60}), MUtil::Tr("Collections.Done"), 38),
         "Collections.Done");
    widget._completeState = complete;
    Node& locked = kit::Box(tile, "Locked", Place::Fill());
    // The shade covers nearly the whole tile, so it is kept out of raycasts; otherwise it could
    // take the taps meant for the button under it.
    kit::Fill(locked, "Shade", Color::Hex(0x0d1430, 0.55f), Place::Fill(8)).raycastTarget = false;
    widget._unlockText = kit::Title(locked, "Unlock", Place::Center({0, 0}, {270, 120}), "", 36);
    widget._disableState = locked;
    widget._enableState = kit::Box(tile, "Enabled", Place::Fill());
    widget._notification = kit::Badge(tile, "Badge", Place::TopRight({-16, -16}, {56, 56}));
    button.AddListener(widget, [&widget] { widget.Activate(); });
    return widget;
}

void BuildGrid(Node& page, Node& holder) {
    auto& grid = holder.Add<CollectionsPage>();
    Node& content = kit::Box(page, "Sets",
                             Place::Center({0, 40}, {3 * kTileSize.x + 2 * kTileGap, 3 * kTileSize.y + 2 * kTileGap}));
    grid._contentRoot = content;
    // The name is worked out before the new tile joins the parent. With only ComingSoon in the
    // content the child count is 1, so the first tile becomes "Set0". Each tile starts in the
    // centre, and _place moves it to its cell.
    grid._template = [](Node& parent) -> CollectionSetWidget& {
        return Tile(parent, "Set" + std::to_string(parent.ChildCount() - 1), Place::Center({0, 0}, kTileSize));
    };
    // Three by three, row by row from the top.
    grid._place = [](Node& tile, int cell) {
        // Column and row are shifted by one so that cell 4 lands on the centre. Cell 0 gives x =
        // -314 and y = 374, and cell 5 gives x = 314 and y = 0. Only cells 0 to 8 fall inside the
        // content box.
        const float x = static_cast<float>(cell % 3 - 1) * (kTileSize.x + kTileGap);
        const int row = cell / 3;
        const float y = static_cast<float>(1 - row) * (kTileSize.y + kTileGap);
        tile.SetAnchoredPosition({x, y});
    };
    // Has the size of a tile, so it fits a grid cell. It lives in the content beside the tiles and
    // therefore counts in their numbering.
    Node& soon = kit::Plaque(content, "ComingSoon", Place::Center({0, 0}, kTileSize), true);
    Live(kit::Title(soon, "Text", Place::Fill(20), MUtil::Tr("Collections.Soon"), 44), "Collections.Soon");
    grid._comingSoon = soon;
    Node& bar = kit::Box(page, "Pager", Place::Bottom(40, {700, 110}));
    Button& previous = kit::TextButton(bar, "Previous", kit::Tone::Blue, Place::Center({-260, 0}, {120, 110}), "<");
    Button& next = kit::TextButton(bar, "Next", kit::Tone::Blue, Place::Center({260, 0}, {120, 110}), ">");
    previous.AddListener(grid, [&grid] { grid.Previous(); });
    next.AddListener(grid, [&grid] { grid.Next(); });
    grid._previous = previous.GetNode();
    grid._next = next.GetNode();
    grid._pagesCounter = kit::Title(bar, "Counter", Place::Center({0, 0}, {300, 90}), "", 56);
    // A sideways swipe anywhere on the page turns its pages, while the page shows.
    auto& swipe = content.Add<SwipeDetector>();
    // The element is looked up among the page's parents, so the page must already hang under its
    // UIElement when this runs.
    swipe._canvas = page.GetInParent<UIElement>();
    swipe.OnSwipe.Subscribe(grid, [&grid](const SwipeDetector::SwipeData& swiped) { grid.Swipe(swiped.Direction); });
}

void BuildWindow(Node& canvas, Node& holder) {
    kit::Window window =
        kit::PopupWindow(canvas, "CollectionSetWindow", "Main", {1000, 1640}, MUtil::Tr("Page.Collections"));
    Live(*window.title, "Page.Collections");
    Node& body = *window.body;
    // The behaviour sits on the holder, not among the window's own nodes, so it does not depend on
    // the window being active.
    auto& set = kit::Box(holder, "SetWindow", Place::Fill()).Add<CollectionSetWindow>();
    Node& header = kit::Box(body, "Header", Place::Top(0, {900, 220}));
    kit::Plaque(header, "Back", Place::Fill(), true);
    // The header reuses the tile's widget with only the captain, name and counter filled in. The
    // state nodes, unlock text and badge stay unset, so code in that widget can't count on having
    // them.
    auto& captain = header.Add<CollectionSetWidget>();
    captain._captainSprite = Captain;
    captain._capitanIcon.push_back(Art(header, "Captain", "", Place::Center({-340, 0}, {200, 200})));
    captain._captainName = kit::Title(header, "Name", Place::Center({40, 40}, {520, 70}), "", 54);
    captain._counter = kit::Title(header, "Counter", Place::Center({40, -40}, {300, 64}), "", 50);
    set._captain = captain;
    Button& chest = kit::PictureButton(header, "ChestInfo", "icon_chest", Place::Center({360, 0}, {170, 150}));
    chest.AddListener(set, [&set] { set.ChestInfo(); });
    Node& cells = kit::Box(body, "Cards", Place::Top(-240, {3 * kCellSize.x + 40, 3 * kCellSize.y + 2 * kCellRowGap}));
    // Cells run row by row from the top, and _cards receives them in the same order, so card index
    // i is always the node "Card" + (i + 1). Index 0 sits at x = -250, y = 340, and index 4 in the
    // centre. The 20 between columns matches the 40 added to the width of the Cards box.
    for (int i = 0; i < 9; ++i) {
        const float x = static_cast<float>(i % 3 - 1) * (kCellSize.x + 20);
        const int row = i / 3;
        const float y = static_cast<float>(1 - row) * (kCellSize.y + kCellRowGap);
        Node& cell = kit::Box(cells, "Card" + std::to_string(i + 1), Place::Center({x, y}, kCellSize));
        auto& card = cell.Add<CollectionCard>();
        // The picture stands clear of the two lines of the name below it.
        card._icon = Art(cell, "Picture", "", Place::Center({0, 28}, {204, 241}));
        card._name = kit::Body(cell, "Name", Place::Bottom(-14, {240, 78}), "", 28);
        Node& stars = kit::Box(cell, "Stars", Place::Top(14, {200, 44}));
        // Four stars at -66, -22, 22 and 66 are centred on the box; a step of 44 with a width of
        // 42 leaves 2 between neighbours. They are stored from left to right.
        for (int s = 0; s < 4; ++s) {
            card._stars.push_back(Art(stars, "Star" + std::to_string(s + 1), "kit/icon_star",
                                      Place::Center({-66.0f + 44.0f * static_cast<float>(s), 0}, {42, 42}))
                                      .GetNode());
        }
        Node& extra = kit::Badge(cell, "Extra", Place::TopRight({-6, -50}, {70, 56}), 2);
        card._counterRoot = extra;
        card._counter = extra.GetInChildren<Label>(true);
        set._cards.push_back(card);
    }
    Button& complete = kit::TextButton(body, "Complete", kit::Tone::Gold, Place::Bottom(10, {520, 140}),
                                       MUtil::Tr("Collections.Complete"), 56);
    // The key given to Live repeats the one used for the button's first text, so the two must be
    // changed together.
    Live(*complete.GetNode().GetInChildren<Label>(), "Collections.Complete");
    set._complete = complete;
    set._completeText = complete.GetNode().GetInChildren<Label>();
    set._completeColor = kDoneColor;
    set._incompleteColor = kNotYetColor;
    // Takes exactly the button's rectangle, so it starts inactive; with both active they would
    // overlap.
    Node& done = kit::Box(body, "Done", Place::Bottom(10, {520, 140}));
    Live(kit::Title(done, "Text", Place::Fill(), MUtil::Tr("Collections.Done"), 64), "Collections.Done");
    done.SetActive(false);
    set._fbFriends = done;
    // The arrows hang on the panel, not the body. Centred at 470 with a width of 100, each reaches
    // from 420 to 520, past the 500 that is half the window's width.
    Button& previous =
        kit::TextButton(*window.panel, "Previous", kit::Tone::Blue, Place::Center({-470, 0}, {100, 130}), "<");
    Button& next = kit::TextButton(*window.panel, "Next", kit::Tone::Blue, Place::Center({470, 0}, {100, 130}), ">");
    previous.AddListener(set, [&set] { set.Previous(); });
    next.AddListener(set, [&set] { set.Next(); });
    // A sideways swipe while the window shows turns to the next set or back.
    auto& swipe = window.panel->Add<SwipeDetector>();
    swipe._canvas = window.element;
    swipe.OnSwipe.Subscribe(set, [&set](const SwipeDetector::SwipeData& swiped) { set.Swipe(swiped.Direction); });
    set._previous = previous.GetNode();
    set._next = next.GetNode();
    // The popup is looked up at the moment of the tap, so it may be created after this scene, and
    // without one the tap does nothing. The set passed in must have its Model.
    set._showChest = [](const CollectionSet& shown) {
        if (QuestChestPopupView::Instance) QuestChestPopupView::Instance->Show(shown.Model->Prize);
    };
}

}  // namespace

// The holder has to exist before either builder runs, since both attach their behaviours to it.
void BuildCollections(Node& canvas, Node& page) {
    Node& holder = kit::Box(canvas, "CollectionsScreens", Place::Fill());
    BuildGrid(page, holder);
    BuildWindow(canvas, holder);
}

}  // namespace sr::scenes
