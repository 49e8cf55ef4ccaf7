#include "scenes/race/race_page_scene.h"

#include <optional>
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
#include "race/open_sailrace_window.h"
#include "race/sailrace_manager.h"
#include "race/sailrace_util.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/left_room.h"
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

namespace sr::scenes {

using namespace race_page;

namespace {

// Between the screen's offer icons and the parts of the page that make room for them.
constexpr float kIconGap = 16;
constexpr Color kMapSea = Color::Hex(0x1f74bb);
constexpr Color kTrackSea = Color::Hex(0x0f4f93);

}  // namespace

void BuildRacePage(Node& canvas) {
    Node* page = canvas.Find("Pages/Sailrace");
    Node* mapPanel = canvas.Find("Pages/Sailrace/Map");
    Node* racePanel = canvas.Find("Pages/Sailrace/Race");
    if (!page || !mapPanel || !racePanel) return;

    // The controllers live on a node that is never hidden, so that they follow the race while the page is away.
    Node& logic = kit::Box(canvas, "RaceLogic", Place::Fill());
    auto& controller = logic.Add<RaceController>();
    logic.Add<OpenSailraceWindow>();
    BuildTrack(kit::Box(*racePanel, "Area", kPageArea), controller);
    auto& map = logic.Add<MapController>();
    BuildMap(kit::Box(*mapPanel, "Area", kPageArea), map);
    BuildResultsPart(*page, logic);
    BuildLeaderboard(*page, logic);
    BuildRewards(*page, logic);
    BuildDistanceQuestInfo(*racePanel, logic, "DistanceQuestInfo", Place::Center({0, 0}, {720, 360}));
    // The league card opens from the table's cups and stands over it.
    BuildLeagueInfo(*page->Find("Raiting"), logic);
}

void BuildRaceWindows(Node& canvas) {
    Node* logic = canvas.Find("RaceLogic");
    if (!logic) return;
    // The race numbers float over the top of the track: the lanes' arrows and the scroll see past them.
    Node* stats = canvas.Find("Pages/Sailrace/Race/RaceStats");
    if (auto* track = logic->Get<RaceController>(); stats && track) {
        for (const auto& block : stats->Children()) track->_overlays.emplace_back(*block);
    }
    Node& windows = kit::Box(canvas, "RaceWindows", Place::Fill());
    auto& end = logic->Add<SailraceEndController>();
    BuildEndWindow(windows, end);
    BuildLeagueChange(windows, *logic);
    BuildPlayerWindow(windows, *logic);
    BuildStartWindow(windows, *logic);
    if (Node* attack = canvas.Find("AttackScene/Attack")) BuildUntilStartBubble(*attack, *logic);
    // A sea event's result on the race page shows on the own lane (the hole, the wind) until it closes.
    if (auto* result = UIElements::Current().First("EventResult", kCategory)) {
        result->onInStart.Subscribe(end, [] {
            const MEvent* event = EventController::Instance ? EventController::Instance->Data() : nullptr;
            if (event && RaceController::Instance) RaceController::Instance->SwitchEventResult(*event);
        });
        result->onOutFinish.Subscribe(end, [] {
            if (RaceController::Instance) RaceController::Instance->DisableEventEffects();
        });
    }
}

void LeaveRoomForOfferIcons(Node& canvas) {
    Node* icons = canvas.Find("TriggeredOffers/Icons");
    if (!icons) return;
    // The icons stand on open water beside the map and the track; the results keep the shade under them.
    const struct {
        const char* path;
        std::optional<Color> band;
    } parts[] = {{"Pages/Sailrace/Map/Area/Waters", kMapSea},
                 {"Pages/Sailrace/Race/Area/Track", kTrackSea},
                 {"Pages/Sailrace/EndSailracePart/Panel", std::nullopt}};
    for (const auto& [path, band] : parts) {
        Node* part = canvas.Find(path);
        if (!part) continue;
        auto& room = part->Add<kit::LeftRoom>();
        room.icons = *icons;
        room.gap = kIconGap;
        if (band) {
            Image& under = kit::Fill(*part->Parent(), part->Name() + "Room", *band, Place::Fill());
            under.raycastTarget = false;
            under.GetNode().SetSiblingIndex(part->SiblingIndex());
            under.GetNode().SetActive(false);
            room.band = under.GetNode();
        }
    }
}

}  // namespace sr::scenes
