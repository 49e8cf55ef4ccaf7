/*
 * Builds the window with the details of one league and connects it to a LeagueInfoController on
 * the logic node. The same window serves every league: the cup, name and prize are handed to the
 * controller, while the title and description use fixed keys. Taps on the cups of the league table
 * reach the controller through LeagueInfoController::Instance and do nothing while that is null.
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

void BuildLeagueInfo(Node& windows, Node& logic) {
    auto window = kit::PopupWindow(windows, "LeagueInfo", kCategory, {900, 1000}, MUtil::Tr("Sailrace.League.Info"));
    Live(*window.title, "Sailrace.League.Info");
    auto& info = logic.Add<LeagueInfoController>();
    // The parts are stacked around the body's centre with little room to spare: the cup covers 378
    // to 162, the name 160 to 80, the description 70 to -90 and the prize -105 to -195. Making one
    // taller means shifting its neighbours. The cup has no sprite until the controller sets one.
    info._cup = SpriteImage(*window.body, "Cup", nullptr, Place::Center({0, 270}, {200, 216}));
    info._name = kit::Title(*window.body, "Name", Place::Center({0, 120}, {760, 80}), "", 56);
    LiveBody(*window.body, "Description", Place::Center({0, -10}, {740, 160}), "Sailrace.League.Description", 40);
    Node& prize = kit::Plaque(*window.body, "Prize", Place::Center({0, -150}, {420, 90}), true);
    // The controller gets the label inside the plaque, not the plaque, so it can change the prize
    // text but not the frame.
    info._prize = kit::Title(prize, "Text", Place::Fill(10), "", 52);
}

}  // namespace sr::scenes::race_page
