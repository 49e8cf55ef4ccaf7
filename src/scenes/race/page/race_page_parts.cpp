/*
 * Supplies the shared building pieces of the race page: pictures, language-following labels,
 * animated elements, table rows and the prize items of a chest. Each helper adds its nodes under
 * the parent it is given, or its components to the given node, and returns a reference or a small
 * struct of handles that the caller stores in its controller. The helpers fix the common look and
 * touch behaviour, while contents such as names, counts and some sprites start empty and are set
 * through those handles.
 */
#include "scenes/race/page/race_page_parts.h"

#include <string>

#include "config/m_util.h"
#include "config/records/m_game_item.h"
#include "config/records/m_league.h"
#include "engine/assets/assets.h"
#include "engine/scene/drawable.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "engine/widgets/layout_group.h"
#include "engine/widgets/scroll_view.h"
#include "protocol/sailrace.pb.h"
#include "race/sailrace_manager.h"
#include "race/sailrace_util.h"
#include "scenes/kit/kit.h"
#include "scenes/main/live_text.h"
#include "scenes/race/race_art.h"
#include "scenes/race/race_view.h"
#include "scenes/race/windows/end_sailrace_part.h"
#include "scenes/race/windows/league_change_controller.h"
#include "scenes/race/windows/league_info_controller.h"
#include "scenes/race/windows/map_controller.h"
#include "scenes/race/windows/player_information.h"
#include "scenes/race/windows/race_leaderboard.h"
#include "scenes/race/windows/race_result_row.h"
#include "scenes/race/windows/reward_controller.h"
#include "scenes/race/windows/sailrace_distant_quest_popup.h"
#include "scenes/race/windows/sailrace_end_controller.h"
#include "scenes/race/windows/sailrace_final_chest_popup.h"
#include "scenes/race/windows/sailrace_place_info.h"
#include "scenes/race/windows/sailrace_progress_bar.h"
#include "scenes/race/windows/sailrace_start_controller.h"
#include "session/analyst.h"
#include "session/game_manager.h"
#include "slot/raids/event_controller.h"
#include "tutorial/tutorial_targets.h"
#include "ui/ui_navigation.h"

namespace sr::scenes::race_page {

namespace {

// Between the items of a chest's row.
constexpr float kPlaceItemGap = 30;

}  // namespace

Image& RacePicture(Node& parent, std::string name, const std::string& sprite, const Place& place) {
    Node& node = kit::Box(parent, std::move(name), place);
    auto& image = node.Add<Image>();
    image.SetSprite(race_art::Race(sprite));
    // A sprite with borders is stretched by its middle with the corners kept, so it may fill any
    // shape. A sprite without borders, or a missing one, takes the other branch and is fitted
    // without distortion.
    if (image.sprite && image.sprite->borders.Any()) {
        image.SetType(ImageType::Sliced);
    } else {
        image.preserveAspect = true;
    }
    // Decorations let touches through to whatever lies behind them. A caller that wants taps on
    // the picture turns this back on afterwards, as the results' chest does.
    image.raycastTarget = false;
    return image;
}

Image& SpriteImage(Node& parent, std::string name, SpritePtr sprite, const Place& place) {
    Node& node = kit::Box(parent, std::move(name), place);
    auto& image = node.Add<Image>();
    // Callers may pass nullptr when the picture is known only later, as BuildPlaceItems does for
    // its icons.
    image.SetSprite(std::move(sprite));
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

UIElement& Element(Node& node, std::string name, bool visible) {
    auto& element = node.Add<UIElement>();
    // The element's own name, given separately from the node's. Name and category together are
    // what UIElements hides by, as the rewards' close button does with "Quests", so the two must
    // match there.
    element.name = std::move(name);
    element.category = kCategory;
    element.visibleAtStart = visible;
    element.disableWhenHidden = true;
    element.inAnimations = {{UIAnimation::Kind::Fade, {}, -1, Seconds{0.2}, Seconds{0}, Ease::OutQuad}};
    element.outAnimations = {{UIAnimation::Kind::Fade, {}, -1, Seconds{0.2}, Seconds{0}, Ease::InQuad}};
    return element;
}

Label& LiveTitle(Node& parent, std::string name, const Place& place, const char* key, float size) {
    // The text is translated once for the first showing, and the same key goes to Live for later
    // changes of language.
    return Live(kit::Title(parent, std::move(name), place, MUtil::Tr(key), size), key);
}

Label& LiveBody(Node& parent, std::string name, const Place& place, const char* key, float size) {
    return Live(kit::Body(parent, std::move(name), place, MUtil::Tr(key), size), key);
}
// The index counts from zero while the node name and the number shown count from one, so index 0
// gives "Row1" and "#1". The row is returned by value, but its nodes belong to the tree under
// parent.
RaceResultRow BuildRow(Node& parent, int index, float width, float y) {
    RaceResultRow row;
    Node& root = kit::Box(parent, "Row" + std::to_string(index + 1), Place::Center({0, y}, {width, 112}));
    Image& back = kit::Picture(root, "Back", "plaque_cream", Place::Fill());
    // A finger on a row scrolls the list the row is in.
    back.raycastTarget = true;
    row.root = root;
    row.background = back;
    // A gold medal behind the number marks the prize places.
    row.cup = RacePicture(root, "Cup", "place_badge", Place::Center({-width / 2 + 60, 0}, {96, 96})).GetNode();
    row.number =
        kit::Title(root, "Number", Place::Center({-width / 2 + 60, 0}, {100, 70}), "#" + std::to_string(index + 1), 48);
    Node& avatar = kit::Box(root, "Avatar", Place::Center({-width / 2 + 170, 0}, {92, 92}));
    row.avatar = SpriteImage(avatar, "Face", race_art::Avatar(""), Place::Fill(6));
    SpriteImage(avatar, "Frame", Assets::GetSprite("avatars/ring"), Place::Fill());
    // Starts 230 from the left edge and takes 0.32 of the width. At a width of 900 it ends at 518,
    // exactly where the first prize box begins (450 + 120 - 52 = 518); in a narrower row the two
    // boxes would overlap.
    row.name = kit::Body(root, "Name", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {230, 0}, {width * 0.32f, 80}}, "", 38);
    row.name->SetAlign(TextAlign::Left);
    row.you = RacePicture(root, "You", "you_back", Place::Center({-width / 2 + 170, -48}, {96, 30})).GetNode();
    // The order is a contract with whoever fills the row: prizes[0] stands under the race point
    // icon, prizes[1] under food and prizes[2] under money.
    static constexpr const char* kIcons[] = {"items/item_sailracepoint", "items/item_food", "items/item_money"};
    for (int k = 0; k < 3; ++k) {
        // For a width of 900 the centres are 120, 230 and 340, leaving 6 units between boxes 104
        // wide.
        const float x = width / 2 - 330 + 110 * static_cast<float>(k);
        Node& prize = kit::Box(root, "Prize" + std::to_string(k), Place::Center({x, 0}, {104, 100}));
        SpriteImage(prize, "Icon", Assets::GetSprite(kIcons[k]), Place::Center({0, 24}, {50, 50}));
        // The count stands under its icon, as large as the row leaves room for: on a narrow phone it stays readable.
        row.prizes[static_cast<std::size_t>(k)] =
            kit::Title(prize, "Count", Place::Center({0, -28}, {104, 46}), "", 40);
        row.prizeParents[static_cast<std::size_t>(k)] = prize;
    }
    return row;
}
// Differs from Element in giving the node its own Canvas, scaling in with a slight overshoot
// (OutBack), and leaving visibleAtStart at the element's default.
UIElement& TooltipElement(Node& node, std::string name) {
    node.Add<Canvas>();
    auto& element = node.Add<UIElement>();
    element.name = std::move(name);
    element.category = kCategory;
    element.disableWhenHidden = true;
    element.inAnimations = {{UIAnimation::Kind::Scale, {-0.3f, -0.3f}, -1, Seconds{0.25}, Seconds{0}, Ease::OutBack}};
    element.outAnimations = {{UIAnimation::Kind::Fade, {}, -1, Seconds{0.2}, Seconds{0}, Ease::InQuad}};
    return element;
}
SailracePlaceInfo BuildPlaceItems(Node& parent, float tile) {
    SailracePlaceInfo info;
    // A chest of fewer items shows them centred all the same.
    auto& row = parent.Add<LayoutGroup>();
    row.axis = LayoutGroup::Axis::Horizontal;
    row.spacing = kPlaceItemGap;
    row.childAlignment = {0.5f, 0.5f};
    for (int i = 0; i < 3; ++i) {
        SailraceChestItem item;
        // These places match the row the layout group makes of three items: a tile of 100 gives
        // -130, 0 and 130.
        Node& root = kit::Box(parent, "Item" + std::to_string(i),
                              Place::Center({(static_cast<float>(i) - 1) * (tile + kPlaceItemGap), 0}, {tile, tile}));
        item.root = root;
        item.icon = SpriteImage(root, "Icon", nullptr, Place::Top(0, {tile * 0.7f, tile * 0.7f}));
        // The count is 30 wider than the tile, the same as the gap, so neighbouring counts just
        // touch. Change it along with kPlaceItemGap. Icon and count heights add up to 1.06 tiles,
        // so they overlap slightly.
        item.count = kit::Title(root, "Count", Place::Bottom(0, {tile + 30, tile * 0.36f}), "", tile * 0.3f);
        info.Items.push_back(item);
    }
    return info;
}

}  // namespace sr::scenes::race_page
