/*
 * Builds the popup that describes a distance quest and connects it to a SailraceDistantQuestPopup
 * component. The visible tree goes under the panel, while the component sits on the logic node and
 * holds the popup's root, its description label and its items. The caller gets that component back
 * and can go on wiring it.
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

SailraceDistantQuestPopup& BuildDistanceQuestInfo(Node& panel, Node& logic, std::string name, const Place& place) {
    Node& popup = kit::Box(panel, name, place);
    // The name serves both the node and the tooltip element, so it is moved only here, at its last
    // use, and must not be read after this line.
    TooltipElement(popup, std::move(name));
    kit::Plaque(popup, "Back", Place::Fill());
    auto& info = logic.Add<SailraceDistantQuestPopup>();
    info._root = popup;
    // The description takes 16 to 126 from the top and the items 30 to 180 from the bottom, so the
    // given place needs a height of at least 306 and a width of 660 to keep them apart and inside
    // the backing.
    info._description = kit::Body(popup, "Description", Place::Top(-16, {660, 110}), "", 36);
    Node& items = kit::Box(popup, "Items", Place::Bottom(30, {480, 150}));
    info._items = BuildPlaceItems(items, 120);
    return info;
}

}  // namespace sr::scenes::race_page
