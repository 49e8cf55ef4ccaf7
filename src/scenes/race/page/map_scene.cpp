/*
 * Builds the race's map panel and hands the parts that change later to a MapController. The upper
 * part is a clipped window onto a tall strip holding one location per league, with league index 0
 * at the bottom. Beneath it a fixed band carries the distance and place bars, and a covering layer
 * with a lock and a note starts switched off. No race state is read here, so the controller's
 * handles are the way to fill in the bars, pins, locks and note.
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

// The map.
constexpr float kLocationPitch = 600;
// With a pitch of 600, a height of 560 leaves 40 units of sea between neighbouring locations. A
// height above the pitch would make them overlap.
constexpr Vec2 kWatersSize{1000, 560};
constexpr Vec2 kCupSize{150, 162};
constexpr float kStatsHeight = 250;

}  // namespace

void BuildMap(Node& panel, MapController& map) {
    // Stretched over the panel but 250 shorter and moved up by 125, so its top edge stays on the
    // panel's top and the 250 units left free at the bottom hold the statistics.
    Node& viewport =
        kit::Box(panel, "Waters", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, kStatsHeight / 2}, {0, -kStatsHeight}});
    viewport.SetClipsChildren(true);
    kit::Fill(viewport, "Sea", Color::Hex(0x1f74bb), Place::Fill()).raycastTarget = false;
    Node& content = kit::Box(viewport, "Content", Place::Center({0, 0}, {1080, kLocationPitch * kLeagues}));
    map._content = content;
    for (int i = 0; i < kLeagues; ++i) {
        // Centres the ten locations around the strip's middle: index 0 gets (0 - 4.5) * 600 =
        // -2700 and index 9 gets 2700.
        const float y = (static_cast<float>(i) - (kLeagues - 1) / 2.0f) * kLocationPitch;
        Node& location = kit::Box(content, "Location" + std::to_string(i), Place::Center({0, y}, kWatersSize));
        auto& waters = location.Add<Image>();
        waters.SetSprite(race_art::Waters(i));
        waters.raycastTarget = false;
        SpriteImage(location, "Cup", race_art::Cup(i), Place::Center({-380, -170}, kCupSize));
        Node& plaque = kit::Plaque(location, "Name", Place::Center({60, -215}, {560, 84}));
        const std::string key = "Sailrace.Map." + race_art::LeagueName(i);
        Live(kit::Body(plaque, "Text", Place::Fill(10), MUtil::Tr(key), 40), key);
        Node& pin = kit::Box(location, "Pin", Place::Center({0, 70}, {160, 200}));
        RacePicture(pin, "Marker", "pin", Place::Center({0, 40}, {110, 138}));
        map._shipImg.emplace_back(&SpriteImage(pin, "Ship", race_art::Ship(""), Place::Center({0, -70}, {150, 120})));
        Node& lock = RacePicture(location, "Lock", "lock", Place::Center({0, 20}, {110, 132})).GetNode();
        // Ships, locations, pins, locks and content heights each gain one entry per pass, so one
        // league index addresses all five lists. Skipping an entry for some league would shift the
        // rest.
        map._locations.emplace_back(&location);
        map._pins.emplace_back(&pin);
        map._locks.emplace_back(&lock);
        // The content moves so that this location stands in the middle of the window.
        map._contentHeights.push_back(-y);
    }

    // Fills the band below the window with a margin: it starts 10 above the panel's bottom and is
    // 230 tall, which leaves 10 free under the window too, and 20 on either side.
    Node& stats = kit::Plaque(panel, "Stats", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-40, kStatsHeight - 20}});
    LiveBody(stats, "DistanceTitle", Place::Center({-250, 60}, {440, 56}), "Sailrace.Statistics.Distance", 36);
    auto distance = kit::ProgressBar(stats, "Distance", Place::Center({-250, -10}, {440, 64}), kit::Tone::Blue);
    map._fillDistance = *distance.fill;
    map._distance = *distance.text;
    LiveBody(stats, "PlaceTitle", Place::Center({250, 60}, {440, 56}), "Sailrace.Statistics.Place", 36);
    auto place = kit::ProgressBar(stats, "Place", Place::Center({250, -10}, {440, 64}), kit::Tone::Gold);
    map._fillPlace = *place.fill;
    map._place = *place.text;

    Node& blocker = kit::Box(panel, "Blocker", Place::Fill());
    kit::Fill(blocker, "Shade", kit::colors::kShade, Place::Fill());
    RacePicture(blocker, "Lock", "lock", Place::Center({0, 160}, {170, 204}));
    Node& note = kit::Plaque(blocker, "Note", Place::Center({0, -80}, {860, 220}));
    map.mapBlockerText = kit::Body(note, "Text", Place::Fill(24), "", 44);
    map.mapBlocker = blocker;
    // Switched off only after its children are built and its handles stored. The note's text is
    // still empty at this point.
    blocker.SetActive(false);
}

}  // namespace sr::scenes::race_page
