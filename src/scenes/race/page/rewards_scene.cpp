/*
 * Fills the page's existing "Quests" panel with a scrolling list of twelve reward cards, under a
 * title and a timer to the next race. BuildRewardItem makes one card and returns its handles, and
 * BuildRewards collects them in order in a RewardController on the logic node. Cards come out with
 * empty texts and no chest or quest sprite, and with all their state marks present, so the
 * controller has to fill them and pick the marks that apply.
 */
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
#include "scenes/race/page/race_page_parts.h"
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

// The list is built once at this length, so a controller with fewer rewards has cards left over
// and one with more has no card for the rest.
constexpr int kRewardItems = 12;

}  // namespace

namespace {

RewardItem BuildRewardItem(Node& parent, int index) {
    RewardItem item;
    // Every card gets the same place; the layout group on the parent is what sets them one below
    // another.
    Node& root = kit::Box(parent, "Reward" + std::to_string(index + 1), Place::Top(0, {900, 150}));
    Image& back = kit::Picture(root, "Back", "plaque_cream", Place::Fill());
    // The chest and quest pictures let touches through, so the card's back is there to catch a
    // finger that starts a scroll on them.
    back.raycastTarget = true;
    item.root = root;
    item._chestImage = SpriteImage(root, "Chest", nullptr, Place::Center({-370, 0}, {130, 120}));
    // Tall enough for two lines, so that a long task wraps instead of shrinking below its neighbours.
    item._title = kit::Body(root, "Title", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {200, 30}, {420, 90}}, "", 36);
    // With the pivot on the left, x = 200 is the left edge of both the title and the bar, so they
    // line up. Both end at 620, just short of the quest picture, whose left edge is at 450 + 175 =
    // 625.
    item._title->GetNode().SetPivot({0, 0.5f});
    item._title->SetAlign(TextAlign::Left);
    auto bar =
        kit::ProgressBar(root, "Progress", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {200, -34}, {420, 44}}, kit::Tone::Green);
    bar.node->SetPivot({0, 0.5f});
    item._progressBar = *bar.node;
    item._fillProgress = *bar.fill;
    item._progress = *bar.text;
    item._questImage = SpriteImage(root, "Quest", nullptr, Place::Center({220, 0}, {90, 90}));
    // The lock and the star share one spot on the chest's lower right corner, so they are meant as
    // alternatives.
    item._locked = RacePicture(root, "Locked", "lock", Place::Center({-320, -40}, {60, 68})).GetNode();
    item._opened = kit::Picture(root, "Opened", "icon_star", Place::Center({-320, -40}, {70, 70})).GetNode();
    // Spans 50 to 350 from the card's centre and so lies across the quest picture and part of the
    // info button.
    Node& unavailable = kit::Plaque(root, "Unavailable", Place::Center({200, 0}, {300, 70}), true);
    LiveBody(unavailable, "Text", Place::Fill(8), "Sailrace.Rewards.Unavailable", 30).color = Color::White();
    item._unavailable = unavailable;
    Button& info = kit::TextButton(root, "Info", kit::Tone::Blue, Place::Center({370, 0}, {110, 100}), "i", 60);
    item._infoBtn = info;
    return item;
}

}  // namespace

void BuildRewards(Node& page, Node& logic) {
    // The panel must already exist under this name when the function runs, as the result of Find
    // is dereferenced unchecked.
    Node& panel = *page.Find("Quests");
    kit::Fill(panel, "Shade", kit::colors::kShade, Place::Fill());
    // The shade covers the whole panel, while the contents keep to kPageArea: 365 shorter and 7.5
    // higher, which leaves 175 free at the top and 190 at the bottom.
    Node& area = kit::Box(panel, "Area", kPageArea);
    Node& frame = kit::Plaque(area, "Chests", Place::Fill(24));
    LiveTitle(frame, "Title", Place::Top(-20, {760, 80}), "Sailrace.Rewards.Title", 56);
    Button& close = kit::CloseButton(frame, "Close", Place::TopRight({-60, -60}, {100, 100}));
    close.AddListener(close, [] { UIElements::Current().Hide("Quests", kCategory); });
    auto& rewards = logic.Add<RewardController>();
    Node& timer = kit::Plaque(frame, "Timer", Place::Top(-110, {820, 120}), true);
    LiveBody(timer, "Until", Place::Top(-8, {780, 50}), "Sailrace.NextSailrace", 32).color = Color::White();
    rewards._timerText = kit::Title(timer, "Text", Place::Bottom(8, {780, 56}), "", 40);
    rewards._timerPart = timer;
    // Being 300 shorter and 130 lower than the frame, the list starts 280 below its top, 50 under
    // the timer's end at 230, and stops 20 above its bottom.
    Node& viewport = kit::Box(frame, "List", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -130}, {0, -300}});
    // Fully transparent: it shows nothing but gives touches a surface in the gaps between cards,
    // so a drag can start there too.
    viewport.Add<Image>().color = Color::Hex(0xffffff, 0.0f);
    viewport.SetClipsChildren(true);
    // Anchored and pivoted at the top, so the first card stays put and the content grows
    // downwards. Twelve cards of 150 with gaps of 10 come to 1910, far more than the starting
    // height of 100.
    Node& content = kit::Box(viewport, "Content", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100}});
    auto& layout = content.Add<LayoutGroup>();
    layout.axis = LayoutGroup::Axis::Vertical;
    layout.spacing = 10;
    layout.childAlignment = {0.5f, 1};
    content.Add<SizeFitter>();
    viewport.Add<ScrollView>().content = content;
    for (int i = 0; i < kRewardItems; ++i) rewards._items.push_back(BuildRewardItem(content, i));
}

}  // namespace sr::scenes::race_page
