#include "scenes/race/windows/race_leaderboard.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "base/clock.h"
#include "base/log.h"
#include "config/game_model.h"
#include "config/m_util.h"
#include "config/records/enum_names.h"
#include "config/records/m_chest.h"
#include "config/records/m_game_item.h"
#include "config/records/m_league.h"
#include "config/records/m_project.h"
#include "config/records/m_quest.h"
#include "config/util_formating.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "meta/chests/chest_controller.h"
#include "meta/chests/chest_manager.h"
#include "meta/quests/quest_chest_popup_view.h"
#include "meta/quests/quest_manager.h"
#include "net/client.h"
#include "protocol/sailrace.pb.h"
#include "race/race_lanes.h"
#include "race/sailrace_manager.h"
#include "race/sailrace_util.h"
#include "scenes/race/race_art.h"
#include "scenes/race/race_view.h"
#include "scenes/race/windows/race_result_row.h"
#include "scenes/race/windows/race_window_util.h"
#include "session/analyst.h"
#include "session/game_manager.h"
#include "session/profile_service.h"
#include "ship/ship_manager.h"
#include "slot/raids/event_controller.h"
#include "ui/sound/sound_database.h"
#include "ui/tooltips.h"
#include "ui/ui_navigation.h"

namespace sr {

using namespace race_ui;

namespace {

// A row that the list's edge cuts by no more than this still counts as in sight.
constexpr float kCutSlack = 4;

void FillBoardRow(RaceResultRow& row, const Protocol::LeaderBoardPlayer& player, int place) {
    SetActive(row.root, true);
    const auto& profile = player.Profile();
    const bool own = ProfileUtils::IsOwner(profile);
    SetText(row.number, "#" + std::to_string(place));
    SetText(row.name, SailraceUtil::PlayerName(profile));
    if (row.avatar) row.avatar->SetSprite(race_art::Avatar(profile.Avatar()));
    SetActive(row.you, own);
    SetActive(row.cup, place <= kPrizePlaces);
    if (row.background) row.background->color = own ? kOwnRow : kOtherRow;
    SetText(row.prizes[0], std::to_string(player.Points()));
}

}  // namespace

void RaceLeaderboard::ShowOwnLeague() {
    const auto own = static_cast<std::size_t>(PlayerLeague());
    for (std::size_t i = 0; i < _cupParticles.size(); ++i) {
        SetActive(_cupParticles[i].MyCupAnimation, i == own);
        SetActive(_cupParticles[i].ChooseCupAnimation, i == own);
    }
}

void RaceLeaderboard::OnStart() {
    GameManager::League.Subscribe(*this, [this](const Protocol::League&) { ShowOwnLeague(); });
    SailraceManager::RxLeaders().Subscribe(*this, [this](const SailraceManager::LeadersPtr& board) {
        if (board) Refresh(*board);
    });
    // The rows move into place a frame after they are filled; the pin follows them.
    EveryFrames(1, [this] {
        if (_viewport && _viewport->ActiveInHierarchy()) OnScroll();
    });
}

void RaceLeaderboard::OnScroll() {
    if (!_pinned.root) return;
    if (!_own || *_own >= _rows.size() || !_rows[*_own].root || !_viewport) {
        // An own entry past the rows shown stays pinned; without one nothing is.
        _pinned.root->SetActive(_own.has_value());
        return;
    }
    // A row cut by an edge of the list is out of sight too: the pinned copy under the list shows it whole.
    const Rect row = _rows[*_own].root->WorldRect();
    const Rect view = _viewport->WorldRect();
    _pinned.root->SetActive(row.y < view.y - kCutSlack || row.Top() > view.Top() + kCutSlack);
}

void RaceLeaderboard::Refresh(const Protocol::LeaderBoard& board) {
    const auto own = ProfileService::Current.Get();
    const auto entries = SailraceUtil::RatingEntries(board, own.get());
    int ownPlace = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (ProfileUtils::IsOwner(entries[i].Profile())) ownPlace = static_cast<int>(i) + 1;
    }
    for (std::size_t i = 0; i < _rows.size(); ++i) {
        if (i < entries.size()) {
            FillBoardRow(_rows[i], entries[i], static_cast<int>(i) + 1);
        } else {
            SetActive(_rows[i].root, false);
        }
    }
    // Without an own profile the player has no row, and nothing is pinned.
    _own.reset();
    if (ownPlace > 0) {
        _own = static_cast<std::size_t>(ownPlace - 1);
        FillBoardRow(_pinned, entries[static_cast<std::size_t>(ownPlace - 1)], ownPlace);
    }
    SetActive(_pinned.root, false);
    OnScroll();
}

}  // namespace sr
