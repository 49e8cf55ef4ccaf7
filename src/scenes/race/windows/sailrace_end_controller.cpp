/*
 * The end of a race is taken through a chain of screens, each step started by the closing of the
 * one before. Show presents the result, Closed reports it as seen and waits for the prize chest,
 * AfterChest shows a change of league if there is one, and Complete logs the race and opens the
 * map. The record in _current ties the steps together: each later step returns at once if it is
 * gone, which is how a disconnect stops the chain.
 */
#include "scenes/race/windows/sailrace_end_controller.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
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
#include "platform/services/device.h"
#include "protocol/sailrace.pb.h"
#include "race/race_lanes.h"
#include "race/sailrace_manager.h"
#include "race/sailrace_util.h"
#include "scenes/race/race_art.h"
#include "scenes/race/race_view.h"
#include "scenes/race/windows/league_change_controller.h"
#include "scenes/race/windows/map_controller.h"
#include "scenes/race/windows/race_window_util.h"
#include "session/analyst.h"
#include "session/game_manager.h"
#include "session/profile_service.h"
#include "session/services.h"
#include "ship/ship_manager.h"
#include "slot/raids/event_controller.h"
#include "ui/social/rate_us_view.h"
#include "ui/sound/sound_database.h"
#include "ui/tooltips.h"
#include "ui/ui_navigation.h"

namespace sr {

using namespace race_ui;

namespace {

constexpr Seconds kShowDelay{0.1};
// A pushed chest that no chest screen takes within this time does not hold the end of the race any longer.
constexpr Seconds kChestScreenWait{1.5};

}  // namespace

Reactive<bool> SailraceEndController::IsActive{false};

void SailraceEndController::OnStart() {
    SailraceManager::End.Subscribe(*this, [this](const SailraceManager::EndPtr& end) {
        if (end) Show(end);
    });
    if (_element) _element->onOutFinish.Subscribe(*this, [this] { Closed(); });
    Corvex::Client::OnDisconnect.Subscribe(*this, [this] {
        // The record goes first: if hiding the window below ends in Closed, that call finds no
        // record and reports nothing to the server.
        _current.reset();
        _chestWait.Dispose();
        _closeWait.Dispose();
        _leagueWait.Dispose();
        IsActive.Set(false);
        UIElements::Current().Hide("EndSailrace", kCategory, true);
    });
}

void SailraceEndController::Show(const std::shared_ptr<EndSailrace>& record) {
    // The same result may be published again while its screens are still open, and it must not
    // restart them.
    if (_current && _current->Id == record->Id) return;
    IsActive.Set(true);
    _current = record;
    SetText(_banner, record->Place <= 1 ? MUtil::Tr("Sailrace.Finish.Win")
                                        : MUtil::Tr("Sailrace.Finish.Win.Place", record->Place));
    // At most one mark lights up: place 2 lights index 1, and place 4 lights none of the first
    // three and takes the layout without prize places.
    for (std::size_t i = 0; i < _prizePlaces.size(); ++i)
        SetActive(_prizePlaces[i], record->Place == static_cast<int>(i) + 1);
    SetActive(_withPrizePlaces, record->Place <= kPrizePlaces);
    SetActive(_withoutPrizePlaces, record->Place > kPrizePlaces);
    // The prizes are read from OldLeague, the league before any change this race brought. Without
    // a history the rows are not filled and the notice for a missing one shows instead.
    if (record->History) FillResultRows(_rows, *record->History, static_cast<int>(record->OldLeague));
    SetActive(_withoutHistory, !record->History);
    SetActive(_description, record->Place <= kPrizePlaces);
    After("Show", kShowDelay, [] { UIElements::Current().Show("EndSailrace", kCategory); });
    Analyst::LogEvent("Pop_sailrace_finished_Ok",
                      {{"league", race_art::LeagueName(static_cast<int>(record->OldLeague))}});
}

void SailraceEndController::Closed() {
    if (!_current) return;
    SailraceManager::Complete();
    // The server answers with the prize chest; the flow goes on once the chest screen has closed it.
    _chestWait = GameManager::OnOpenChest.Subscribe(*this, [this](const std::shared_ptr<Protocol::Chest>&) {
        // Each wait ends itself on its first event, so a chest opened later for another reason
        // does not run the flow again.
        _chestWait.Dispose();
        _closeWait = ChestController::OnClose.Subscribe(*this, [this](const std::shared_ptr<Protocol::Chest>&) {
            _closeWait.Dispose();
            // The chest's closing and the timer compete, and whichever comes first cancels the
            // other, so AfterChest runs once per chest.
            Cancel("ChestScreen");
            AfterChest();
        });
        After("ChestScreen", kChestScreenWait, [this] {
            // A blocked controller at this moment means that the chest is being dealt with; the
            // wait for its closing then stays in charge, however long that takes.
            if (ChestController::Blocked.Get()) return;
            _closeWait.Dispose();
            AfterChest();
        });
    });
}

void SailraceEndController::AfterChest() {
    // The chest timer is not stopped by a disconnect, so it may arrive here after the record has
    // been dropped.
    if (!_current) return;
    // An unchanged league has nothing to show, and without the league window there would be no
    // closing to wait for, so both go straight to the end.
    if (_current->IsStay() || !LeagueChangeController::Instance) {
        Complete();
        return;
    }
    LeagueChangeController::Instance->Show(*_current);
    auto* element = LeagueChangeController::Instance->_element.TryGet();
    // Without an element no closing event can come, so the flow is completed here.
    if (!element) {
        Complete();
        return;
    }
    _leagueWait = element->onOutFinish.Subscribe(*this, [this] {
        _leagueWait.Dispose();
        Complete();
    });
}

void SailraceEndController::Complete() {
    if (!_current) return;
    // The first league is where a new player first finishes races: the moment to ask for a rating.
    if (GameManager::League.Get() == Protocol::League::IronLeague) RateUsView::ShowOnce();
    Json properties{{"place", static_cast<std::int32_t>(_current->Place)}};
    if (_current->History) {
        const std::int64_t ownId = Corvex::Client::Id.load();
        for (const auto& player : _current->History->Players()) {
            // Only the player's own entry gives the distance; if the table has none, the event
            // goes out without that property.
            if (player.Id() != ownId) continue;
            properties["distance"] = static_cast<std::int32_t>(player.Distance());
            break;
        }
    }
    Analyst::LogEvent("Sailrace_end", properties);
    Analyst::Inc("sailrace_count");
    // These counters belong to a single race and are cleared so that the next one starts without
    // them.
    for (const char* counter : {"attack_sailrace_count", "attack_random_count", "Place_id"}) Analyst::UnSet(counter);
    if (auto* navigation = Navigation()) navigation->SailracePage();
    auto& elements = UIElements::Current();
    elements.Show("Map", kCategory);
    elements.Hide("Race", kCategory);
    if (MapController::Instance) MapController::Instance->PlayAnimationToNewLocation();
    // The record is dropped last because the lines above still read it. From here on a new result
    // is accepted and ShareFact does nothing.
    _current.reset();
}

void SailraceEndController::ShareFact() {
    // Sharing works only while a result is held, that is from Show until Complete or a disconnect.
    if (!Services::device || !_current) return;
    Services::device->ShareText(MUtil::Tr("Share.EndSailrace", _current->Place), MUtil::Tr("Share.Button"), nullptr);
}

}  // namespace sr
