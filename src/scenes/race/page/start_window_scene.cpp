/*
 * Builds the window that announces a race, with two pages laid over each other in one body. The
 * first shows the text and the time, the second three cups and the places text. The nodes belong
 * to the window, while SailraceStartController is added to the logic node and receives the
 * window's element, both pages and the timer. Next calls its Ok(), and both the Go button and the
 * window's close button call its Go().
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

void BuildStartWindow(Node& windows, Node& logic) {
    auto window =
        kit::PopupWindow(windows, "StartSailrace", kCategory, {920, 1120}, MUtil::Tr("Sailrace.Started.Title"));
    Live(*window.title, "Sailrace.Started.Title");
    // The controller is kept on the separate logic node, so its active state doesn't hang on that
    // of the window it shows.
    auto& start = logic.Add<SailraceStartController>();
    start._element = *window.element;
    SailraceStartController* shown = &start;
    Node& first = kit::Box(*window.body, "Intro", Place::Fill());
    RacePicture(first, "Flag", "flag", Place::Top(-20, {220, 260}));
    LiveBody(first, "Text", Place::Center({0, 0}, {780, 220}), "Sailrace.Started.Text", 42);
    Node& timer = kit::Plaque(first, "Timer", Place::Center({0, -170}, {740, 90}), true);
    start._timerText = kit::Title(timer, "Text", Place::Fill(10), "", 42);
    // The controller gets the plaque as well as the label inside it, so the timer can be hidden
    // whole and not just emptied.
    start._timer = timer;
    Button& next = kit::TextButton(first, "Next", kit::Tone::Green, Place::Bottom(20, {420, 130}),
                                   MUtil::Tr("Sailrace.Started.Next"));
    Live(*next.GetNode().Find("Label")->Get<Label>(), "Sailrace.Started.Next");
    next.AddListener(next, [shown] { shown->Ok(); });
    start._part1 = first;

    Node& second = kit::Box(*window.body, "Places", Place::Fill());
    // Leagues count down as places go up: place 0 takes Cup(9), place 1 Cup(8) and place 2 Cup(7).
    // The x offset is (place - 1) * 230, which gives -230, 0 and 230, a row centred on the page.
    // It replaces the position set by Place::Top, so the -20 is repeated there to keep the height.
    for (int place = 0; place < 3; ++place) {
        SpriteImage(second, "Cup" + std::to_string(place + 1), race_art::Cup(9 - place), Place::Top(-20, {180, 200}))
            .GetNode()
            .SetAnchoredPosition({(static_cast<float>(place) - 1) * 230, -20});
    }
    LiveBody(second, "Text", Place::Center({0, -40}, {780, 320}), "Sailrace.Started.Places", 42);
    Button& go = kit::TextButton(second, "Go", kit::Tone::Green, Place::Bottom(20, {420, 130}),
                                 MUtil::Tr("Sailrace.Started.Go"));
    Live(*go.GetNode().Find("Label")->Get<Label>(), "Sailrace.Started.Go");
    go.AddListener(go, [shown] { shown->Go(); });
    // Both pages fill the same body, so the second must start hidden or it would lie over the
    // first.
    second.SetActive(false);
    start._part2 = second;
    // The listeners the button came with are dropped first, and then Go() is attached, so closing
    // the window counts as pressing Go. In the other order the new listener would be removed too.
    window.close->RemoveAllListeners();
    window.close->AddListener(*window.close, [shown] { shown->Go(); });
}

}  // namespace sr::scenes::race_page
