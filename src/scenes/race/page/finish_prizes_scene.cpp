/*
 * Builds the popup that lists the prizes for the first three places at the finish and connects it
 * to a SailraceFinalChestPopup. The popup is a child of the holder, and the component sits on the
 * holder itself, not on the popup it refers to as its root. Each place gets a row with a numbered
 * badge and a set of items, and the finished component is returned to the caller.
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

SailraceFinalChestPopup& BuildFinishPrizes(Node& holder) {
    Node& popup = kit::Box(holder, "FinishPrizes", Place::Top(-130, {720, 560}));
    TooltipElement(popup, "FinishPrizes");
    kit::Plaque(popup, "Back", Place::Fill());
    auto& prizes = holder.Add<SailraceFinalChestPopup>();
    prizes._root = popup;
    prizes._description = kit::Body(popup, "Description", Place::Top(-16, {660, 100}), "", 34);
    for (int place = 0; place < 3; ++place) {
        // Rows are 130 high and step by 140, which leaves 10 between them. They cover 130 to 260,
        // 270 to 400 and 410 to 540 from the top, so three just fit in the height of 560, and a
        // fourth would need a taller popup.
        Node& row = kit::Box(popup, "Place" + std::to_string(place + 1),
                             Place::Top(-130 - 140 * static_cast<float>(place), {660, 130}));
        Node& badge = RacePicture(row, "Badge", "place_badge", Place::Center({-270, 0}, {96, 96})).GetNode();
        // The inset of 12 on each side leaves the number a 72 by 72 area inside the 96 wide badge.
        kit::Title(badge, "Text", Place::Fill(12), "#" + std::to_string(place + 1), 40);
        Node& items = kit::Box(row, "Items", Place::Center({60, 0}, {480, 120}));
        // Appended in place order, so _places[0] holds the items of the row marked "#1".
        prizes._places.push_back(BuildPlaceItems(items, 100));
    }
    return prizes;
}

}  // namespace sr::scenes::race_page
