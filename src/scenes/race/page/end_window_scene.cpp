/*
 * Builds the window shown at the end of a sailrace and fills in the fields of a
 * SailraceEndController that the caller has already created. Alternative pieces, such as the cups
 * for a prize place and the flags for the others, are all built at once and handed over as
 * separate nodes, so the controller can switch between them without building anything. The buttons
 * call back into the controller or hide the window.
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

void BuildEndWindow(Node& windows, SailraceEndController& end) {
    auto window = kit::PopupWindow(windows, "EndSailrace", kCategory, {1010, 1560}, MUtil::Tr("Sailrace.Finish.Title"));
    Live(*window.title, "Sailrace.Finish.Title");
    end._element = *window.element;
    end._banner = kit::Title(*window.body, "Banner", Place::Top(-10, {720, 80}), "", 60);
    // The banner's frame: the place's cup on both sides for a prize place, the finish flags for any other.
    static constexpr const char* kPlaceCups[] = {"leagues/cup_GoldLeague", "leagues/cup_SilverLeague",
                                                 "leagues/cup_CopperLeague"};
    Node& prizes = kit::Box(*window.body, "PrizePlaces", Place::Top(-10, {900, 90}));
    // The controller's own list sets the count, so it must already have its size here and must not
    // exceed the three entries of kPlaceCups. Node names count from 1 and indexes from 0: "Place1"
    // is _prizePlaces[0] with the gold cup.
    for (std::size_t i = 0; i < end._prizePlaces.size(); ++i) {
        Node& place = kit::Box(prizes, "Place" + std::to_string(i + 1), Place::Fill());
        // A cup 80 wide at 405 reaches from 365 to 445, which clears the 720 wide banner (its half
        // is 360) and stays inside the 900 wide box.
        for (const float x : {-405.0f, 405.0f})
            SpriteImage(place, x < 0 ? "Left" : "Right", Assets::GetSprite(kPlaceCups[i]),
                        Place::Center({x, 0}, {80, 88}));
        end._prizePlaces[i] = place;
    }
    end._withPrizePlaces = prizes;
    Node& others = kit::Box(*window.body, "OtherPlaces", Place::Top(-10, {900, 90}));
    for (const float x : {-405.0f, 405.0f})
        RacePicture(others, x < 0 ? "Left" : "Right", "flag", Place::Center({x, 0}, {76, 76}));
    end._withoutPrizePlaces = others;
    // The text comes from a fixed key, so the controller gets only the node, not the label as it
    // does for the banner.
    end._description =
        LiveBody(*window.body, "Description", Place::Top(-92, {880, 60}), "Sailrace.Finish.Description", 34).GetNode();
    for (int i = 0; i < kRows; ++i) {
        // Rows are appended in order, each 118 below the one before: 430, 312, 194 and so on. The
        // order in _rows is therefore the order from top to bottom.
        end._rows.push_back(BuildRow(*window.body, i, 900, 430 - 118 * static_cast<float>(i)));
    }
    // The notice and its text sit under one node, so a single reference is enough to switch them
    // together.
    Node& without = kit::Box(*window.body, "WithoutHistory", Place::Center({0, 40}, {860, 300}));
    LiveBody(without, "Text", Place::Fill(), "Sailrace.Finish.NoTable", 44);
    end._withoutHistory = without;
    Button& collect = kit::TextButton(*window.body, "Collect", kit::Tone::Green, Place::Bottom(20, {460, 130}),
                                      MUtil::Tr("Sailrace.Finish.Collect"));
    // Only x changes; y is read back from the bottom placement. Collect then spans -380 to 80 and
    // Share 90 to 410, a gap of 10, so widening either one means moving both.
    collect.GetNode().SetAnchoredPosition({-150, collect.GetNode().AnchoredPosition().y});
    Button& share = kit::TextButton(*window.body, "Share", kit::Tone::Blue, Place::Bottom(20, {320, 130}),
                                    MUtil::Tr("Share.Button"), 44);
    share.GetNode().SetAnchoredPosition({250, share.GetNode().AnchoredPosition().y});
    // The lookup goes by name: it needs the button to have a child called "Label" that carries a
    // Label component.
    Live(*share.GetNode().Find("Label")->Get<Label>(), "Share.Button");
    // The listener keeps a plain pointer, so the controller must live as long as the share button
    // can be pressed.
    SailraceEndController* shared = &end;
    share.AddListener(share, [shared] { shared->ShareFact(); });
    Live(*collect.GetNode().Find("Label")->Get<Label>(), "Sailrace.Finish.Collect");
    // The element pointer is copied out because window is a local that is gone by the time of a
    // press. This listener itself does nothing but hide the window.
    UIElement* element = window.element;
    collect.AddListener(collect, [element] { element->Hide(); });
}

}  // namespace sr::scenes::race_page
