/*
 * Builds the window that announces a change of league and connects it to a LeagueChangeController
 * added to the logic node. What depends on the league, namely the title, cup, arrows and
 * description, is handed to the controller to fill or switch later, while the button captions are
 * bound to fixed keys here. Ok hides the window, and Share goes through the controller.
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

void BuildLeagueChange(Node& windows, Node& logic) {
    auto window = kit::PopupWindow(windows, "ChangeLeague", kCategory, {900, 1100}, "");
    auto& change = logic.Add<LeagueChangeController>();
    change._element = *window.element;
    // Unlike the button captions, the title is not bound to a key here; the controller owns what
    // it says.
    change._title = *window.title;
    // The new league's cup is the window's hero: large, in a glow, with the arrow at its shoulder.
    kit::Picture(*window.body, "Glow", "glow", Place::Center({0, 200}, {760, 560})).raycastTarget = false;
    // The league is not known while the window is being built, so the image starts without a
    // sprite and the controller gets the image to set one.
    change._cup = SpriteImage(*window.body, "Cup", nullptr, Place::Center({0, 200}, {400, 440}));
    // Both arrows stand on the same spot, so only one of them should be active at a time; the
    // controller gets their nodes for that. An arrow spans 185 to 315 across, and so overlaps the
    // cup's right edge at 200 by 15.
    change._up = RacePicture(*window.body, "Up", "arrow_up", Place::Center({250, 320}, {130, 130})).GetNode();
    change._down = RacePicture(*window.body, "Down", "arrow_down", Place::Center({250, 320}, {130, 130})).GetNode();
    change._description = kit::Body(*window.body, "Description", Place::Center({0, -200}, {760, 200}), "", 44);
    Button& ok =
        kit::TextButton(*window.body, "Ok", kit::Tone::Green, Place::Bottom(30, {380, 130}), MUtil::Tr("Sailrace.Ok"));
    // The buttons share the bottom line and are moved apart in x alone, keeping the y of their
    // placement. Ok spans -360 to 20 and Share 50 to 370, so 30 stays free between them.
    ok.GetNode().SetAnchoredPosition({-170, ok.GetNode().AnchoredPosition().y});
    Button& share = kit::TextButton(*window.body, "Share", kit::Tone::Blue, Place::Bottom(30, {320, 130}),
                                    MUtil::Tr("Share.Button"), 44);
    share.GetNode().SetAnchoredPosition({210, share.GetNode().AnchoredPosition().y});
    Live(*share.GetNode().Find("Label")->Get<Label>(), "Share.Button");
    // The pointer is copied into the listener, so the controller on the logic node has to outlive
    // the share button.
    LeagueChangeController* shared = &change;
    share.AddListener(share, [shared] { shared->ShareFact(); });
    Live(*ok.GetNode().Find("Label")->Get<Label>(), "Sailrace.Ok");
    // Only the element is captured, since the window structure is a local of this function.
    UIElement* element = window.element;
    ok.AddListener(ok, [element] { element->Hide(); });
}

}  // namespace sr::scenes::race_page
