/*
 * Keeps the client's view of one sail race at a time: messages enter through OnHandleMessage, are
 * parsed, and update static state that others watch through reactive values. HandleSailrace takes
 * in the race, HandleControl the player's participation and HandleHistory the finished table; the
 * last two meet in EndPhase, which publishes End once an end place is known. CanPlay and the other
 * questions read the plain Data, Model and ControlData, so handlers fill these before they set the
 * reactive values. Bot scores are drawn here when the race id changes and kept in the device
 * preferences.
 */
#include "race/sailrace_manager.h"

#include <algorithm>
#include <string>

#include "base/clock.h"
#include "base/log.h"
#include "base/random.h"
#include "config/game_model.h"
#include "config/records/m_league.h"
#include "config/records/m_project.h"
#include "net/client.h"
#include "net/messages_util.h"
#include "platform/preferences.h"
#include "protocol/message_ids.h"
#include "protocol/sailrace.pb.h"
#include "race/end_sailrace.h"
#include "race/sailrace_util.h"
#include "session/analyst.h"
#include "session/game_manager.h"
#include "ship/ship_manager.h"

namespace sr {

constexpr int kTimerFrames = 10;
// FromNow adds this to the end of the stage as well as to the start.
constexpr auto kStartPadding = std::chrono::minutes(5);
constexpr auto kHistoryRequestPause = std::chrono::minutes(1);
// Bot scores spread around the players' mean by a fifth, computed in single precision as the scores always were.
constexpr double kBotSpread = static_cast<double>(0.2f);
constexpr double kLeastMean = static_cast<double>(0.1f);
constexpr double kMeanWithoutPlayers = 100.0;

using Messages = Velmora::Protocol::Messages;

// The same message that RxData publishes, but set at the start of HandleSailrace, while RxData
// follows once scores and places are filled in.
SailraceManager::RacePtr SailraceManager::Data;
SailraceManager::ControlPtr SailraceManager::ControlData;
// Borrowed from the loaded configuration and not owned. Null without a race or a configuration,
// and CanPlay is then false.
const MLeague* SailraceManager::Model = nullptr;
Reactive<SailraceManager::RacePtr> SailraceManager::RxData{nullptr};
Reactive<SailraceManager::HistoryPtr> SailraceManager::RxHistory{nullptr};
Reactive<bool> SailraceManager::Start{false};
Reactive<SailraceManager::EndPtr> SailraceManager::End{nullptr};
// This and TimeToEnd are points in time in clock ticks, not durations; empty means there is
// nothing to count down to.
std::optional<std::int64_t> SailraceManager::TimeToStart;
std::optional<std::int64_t> SailraceManager::TimeToEnd;
Reactive<SailraceManager::TimeLeft> SailraceManager::RxTimeToStart{std::nullopt};
Reactive<SailraceManager::TimeLeft> SailraceManager::RxTimeToEnd{std::nullopt};
Reactive<int> SailraceManager::Fuel{0};
Reactive<int> SailraceManager::Place{0};
Reactive<bool> SailraceManager::TutorialIsActive{false};
Reactive<bool> SailraceManager::TutorialIsActiveWithSailrace{false};
Reactive<SailraceManager::LeadersPtr> SailraceManager::_leaders;
// Local time in ticks up to which no further history request is sent; 0 lets the next one go at
// once.
std::int64_t SailraceManager::_requestHistoryTimeout = 0;
// One flat object: "id" names the race the scores were drawn for, and the other keys are bot ids
// as text, as in {"id":7,"501":118}.
Json SailraceManager::_botPoints = Json::object();
std::optional<int> SailraceManager::_currentRoom;

namespace {

// Turns a malformed body into a null pointer, on which OnHandleMessage skips the handler, so the
// held state stays as it was.
template <class M>
std::shared_ptr<M> ParseBody(int id, const Corvex::Bytes& data) {
    try {
        return M::ParseShared(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    } catch (const std::exception& e) {
        Log::Error("Race message {} is malformed and is dropped: {}", id, e.what());
        return nullptr;
    }
}

// Zero means no time is set. Otherwise the padding is added: 60000 ms gives a point six minutes
// from now.
std::optional<std::int64_t> FromNow(std::int64_t milliseconds) {
    if (milliseconds == 0) return std::nullopt;
    return Clock::UtcNow() +
           std::chrono::duration_cast<Ticks>(std::chrono::milliseconds(milliseconds) + kStartPadding).count();
}

// A missing or non-integer id reads as 0, so a fresh, empty object does not match a race with a
// nonzero id.
std::int64_t StoredId(const Json& points) {
    const auto it = points.find("id");
    return it != points.end() && it->is_number_integer() ? it->get<std::int64_t>() : 0;
}

}  // namespace

const Reactive<SailraceManager::LeadersPtr>& SailraceManager::RxLeaders() {
    return _leaders;
}

// --- The component -------------------------------------------------------------------------------------------

void SailraceManager::Init() {
    auto& prefs = Preferences::Device();
    if (prefs.Has(SailraceBotPointsKey)) {
        const JsonParse parsed = ParseJson(prefs.GetText(SailraceBotPointsKey));
        if (parsed.Ok() && parsed.root->is_object()) {
            _botPoints = *parsed.root;
        } else {
            Log::Warn("The stored bot scores are no object and are drawn anew");
        }
    }
    // A function rather than a value is handed over, so each call judges the state of that moment.
    GameManager::RaceRunning = [] { return CanPlay(); };
    ShipManager::RxData.Subscribe(*this, [](const ShipManager::ShipPtr& ship) {
        if (ship) HandleShipChanged(*ship);
    });
    // A configuration loaded anew frees the league records: the held race looks its league up again.
    GameModel::OnLoadSuccess.Subscribe(*this, [] {
        Model =
            Data && GameModel::Project ? GameModel::Project->League(static_cast<sr::League>(Data->League())) : nullptr;
    });
    EveryFrames(kTimerFrames, [] { UpdateTimers(); });
}

void SailraceManager::OnHandleMessage(int messageId, const Corvex::Bytes& data) {
    switch (messageId) {
        // SailraceJoin has the same number, so the answer to Join arrives here too; a case of its
        // own would be a duplicate label.
        case Messages::Sailrace:
            if (auto race = ParseBody<Protocol::Sailrace>(messageId, data)) HandleSailrace(std::move(race));
            break;
        case Messages::SailraceLeaders:
            if (auto leaders = ParseBody<Protocol::LeaderBoard>(messageId, data)) _leaders.Set(std::move(leaders));
            break;
        case Messages::SailraceHistory:
            if (auto history = ParseBody<Protocol::SailraceHistory>(messageId, data)) HandleHistory(std::move(history));
            break;
        case Messages::SailraceControl:
            if (auto control = ParseBody<Protocol::SailraceControl>(messageId, data)) HandleControl(std::move(control));
            break;
        default: break;
    }
}

void SailraceManager::OnDisconnect() {
    Clean();
}

// --- Requests ------------------------------------------------------------------------------------------------

void SailraceManager::Join() {
    Send(Messages::SailraceJoin);
}

void SailraceManager::Complete() {
    Send(Messages::SailraceComplete);
}

void SailraceManager::RequestLeaders() {
    Send(Messages::SailraceLeaders);
}

// --- Questions -----------------------------------------------------------------------------------------------

Protocol::SailraceShip* SailraceManager::Ship(std::int64_t playerId) {
    // The pointer returned leads into the held race and must not outlive it.
    if (!Data) return nullptr;
    for (auto& ship : Data->Ships()) {
        if (SailraceUtil::Id(ship) == playerId) return &ship;
    }
    return nullptr;
}

Protocol::SailraceShip* SailraceManager::CurrentShip() {
    return Ship(Corvex::Client::Id.load());
}

const Protocol::Target* SailraceManager::Target(std::int64_t playerId) {
    const auto* ship = Ship(playerId);
    return ship ? &ship->Target() : nullptr;
}

bool SailraceManager::CanEnd() {
    return ControlData && ControlData->EndPlace() != 0;
}

bool SailraceManager::CanPlay() {
    // A decided end place, a published end or an unknown league each rule out playing, even when
    // the own ship is still short of the distance.
    if (CanEnd() || End.Get() || !Model) return false;
    const auto* own = CurrentShip();
    return own && own->Distance() < Model->Distance;
}

bool SailraceManager::CheckLeader() {
    const auto* own = CurrentShip();
    if (!CanPlay() || Place.Get() != 1 || !own) return false;
    // Places are unique even for level ships, so place 1 alone does not prove a lead: with two
    // ships at 500 miles neither leads. Data is not null here, because CanPlay has found the own
    // ship in it.
    return std::none_of(Data->Ships().begin(), Data->Ships().end(), [own](const Protocol::SailraceShip& ship) {
        return &ship != own && ship.Distance() == own->Distance();
    });
}

// --- Rules ---------------------------------------------------------------------------------------------------

void SailraceManager::SortByPlace(std::vector<Protocol::SailraceShip*>& ships) {
    const auto before = [](const Protocol::SailraceShip* a, const Protocol::SailraceShip* b) {
        if (a->Place() != 0 && b->Place() != 0 && a->Place() != b->Place()) return a->Place() < b->Place();
        return a->Distance() > b->Distance();
    };
    // Insertion is used because the comparison is no consistent order once places of 0 mix in.
    // Take A at place 1 with 10 miles, B at place 2 with 30 and C at place 0 with 20: A precedes
    // B, B precedes C and C precedes A. std::sort requires a strict weak order, whereas this loop
    // ends under any comparison and leaves ties as they came.
    for (std::size_t i = 1; i < ships.size(); ++i) {
        Protocol::SailraceShip* moving = ships[i];
        std::size_t j = i;
        while (j > 0 && before(moving, ships[j - 1])) {
            ships[j] = ships[j - 1];
            --j;
        }
        ships[j] = moving;
    }
}

void SailraceManager::DrawBotPoints(const Protocol::Sailrace& race) {
    double sum = 0;
    int players = 0;
    for (const auto& ship : race.Ships()) {
        if (ship.Target().Bot()) continue;
        sum += ship.Target().Profile().Points();
        ++players;
    }
    // A race of bots alone has no players' mean; it is drawn around the score of a new player.
    double mean = players > 0 ? sum / players : kMeanWithoutPlayers;
    // Players who all have 0 points would give a spread of 0 and the same score to every bot, so
    // such a mean is replaced too.
    if (mean <= kLeastMean) mean = kMeanWithoutPlayers;
    const double spread = mean * kBotSpread;
    // A mean of 200 gives 159 and 240: 0.2f is slightly above 0.2, so the lower bound falls just
    // under 160 before it is truncated.
    const int low = static_cast<int>(std::max(0.0, mean - spread));
    const int high = static_cast<int>(mean + spread);

    _botPoints = Json::object();
    _botPoints["id"] = race.Id();
    for (const auto& ship : race.Ships()) {
        if (!ship.Target().Bot()) continue;
        _botPoints[std::to_string(SailraceUtil::Id(ship))] = Random::Range(low, high);
    }
    auto& prefs = Preferences::Device();
    prefs.SetText(SailraceBotPointsKey, _botPoints.dump());
    prefs.Save();
}

void SailraceManager::HandleSailrace(RacePtr race) {
    Data = race;
    // Later updates of the same race reuse the stored scores, so a bot's score does not jump
    // between messages or after a restart.
    if (StoredId(_botPoints) != race->Id()) DrawBotPoints(*race);
    for (auto& ship : race->Ships()) {
        if (!ship.Target().Bot()) continue;
        const auto it = _botPoints.find(std::to_string(SailraceUtil::Id(ship)));
        const int points = it != _botPoints.end() && it->is_number_integer() ? it->get<int>() : 0;
        ship.MutableTarget()->MutableProfile()->SetPoints(points);
    }
    Model = GameModel::Project ? GameModel::Project->League(static_cast<sr::League>(race->League())) : nullptr;

    std::vector<Protocol::SailraceShip*> ordered;
    for (auto& ship : race->Ships()) ordered.push_back(&ship);
    SortByPlace(ordered);
    // Renumbering closes gaps and gives ships that came with place 0 a real one: places 1, 3 and 0
    // can become 1, 2 and 3.
    for (std::size_t i = 0; i < ordered.size(); ++i) ordered[i]->SetPlace(static_cast<int>(i) + 1);

    TimeToStart.reset();
    TimeToEnd = FromNow(race->StageOver());

    if (const auto* own = CurrentShip()) {
        Fuel.Set(SailraceUtil::FuelCount(*own));
        Place.Set(own->Place());
        Analyst::Set("Sailrace_points", own->Target().Profile().Points());
        Analyst::Set("Sailrace_miles", own->Distance());
        Analyst::Set("Place_id", own->Place());
    }

    const std::string id = std::to_string(race->Id());
    auto& prefs = Preferences::Device();
    // The stored id makes Start true for only the first playable update of a race; the next update
    // of that race sets it back to false.
    if (CanPlay() && prefs.GetText(SailraceStartedKey) != id) {
        prefs.SetText(SailraceStartedKey, id);
        Start.Set(true);
    } else {
        Start.Set(false);
    }
    // Published only now, so that readers find scores, places, fuel and times already filled in.
    RxData.Set(Data);
    RxHistory.Set(CanPlay() ? nullptr : SailraceUtil::History(*race));
    UpdateTutorial();
}

void SailraceManager::HandleControl(ControlPtr control) {
    ControlData = control;
    // Clean also drops the control record just stored and both times, which is why TimeToStart is
    // set after it.
    if (control->Id() == 0) Clean();
    TimeToStart = FromNow(control->Started());
    if (control->EndPlace() == 0) {
        End.Set(nullptr);
        return;
    }
    const HistoryPtr& history = RxHistory.Get();
    // The table may have come before the end place; then the end can be published without asking
    // the server.
    if (history && history->Id() == control->Id()) {
        EndPhase(history);
        return;
    }
    const std::int64_t now = Clock::LocalNow();
    // Repeated control messages ask for the table at most once a minute, unless Clean resets the
    // limit.
    if (now > _requestHistoryTimeout) {
        _requestHistoryTimeout = now + std::chrono::duration_cast<Ticks>(kHistoryRequestPause).count();
        Send(Corvex::MessagesUtil::BuildLong(Messages::SailraceHistory, control->Id()));
    }
}

void SailraceManager::HandleHistory(HistoryPtr history) {
    // A table of another race is dropped while a race is held; without a held race any table is
    // taken.
    if (Data && history->Id() != Data->Id()) return;
    RxHistory.Set(history);
    EndPhase(history);
}

void SailraceManager::EndPhase(const HistoryPtr& history) {
    // A table alone does not end the race. This check also guarantees that ControlData is not null
    // below.
    if (!CanEnd()) return;
    auto end = std::make_shared<EndSailrace>(*ControlData);
    end->History = history;
    // An end already published for this race is kept, so a repeated table does not announce it
    // twice.
    if (End.Get() && End.Get()->Id == end->Id) return;
    // The table gets the drawn scores too, so that bots show the same points in it as during the
    // race.
    if (history) {
        for (auto& player : history->Players()) {
            const auto it = _botPoints.find(std::to_string(player.Profile().Id()));
            if (it != _botPoints.end() && it->is_number_integer()) {
                player.MutableProfile()->SetPoints(it->get<int>());
            }
        }
    }
    // Clean empties End, ControlData and RxHistory, so the new record must be complete before it
    // and published after it.
    Clean();
    End.Set(end);
}

void SailraceManager::UpdateTimers() {
    RxTimeToStart.Set(SailraceUtil::Current(TimeToStart));
    RxTimeToEnd.Set(SailraceUtil::Current(TimeToEnd));
}

void SailraceManager::Clean() {
    // Data and Model go first, so CanPlay is already false while the reactive values are being
    // reset. The bot scores, the leaders and the current room are left alone.
    Data = nullptr;
    Model = nullptr;
    End.Set(nullptr);
    Start.Set(false);
    TimeToStart.reset();
    TimeToEnd.reset();
    RxHistory.Set(nullptr);
    RxData.Set(nullptr);
    Fuel.Set(0);
    Place.Set(0);
    _requestHistoryTimeout = 0;
    ControlData = nullptr;
    TutorialIsActiveWithSailrace.Set(false);
}

void SailraceManager::HandleShipChanged(const Protocol::Ship& ship) {
    _currentRoom = ship.CurrentRoom();
    UpdateTutorial();
}

void SailraceManager::UpdateTutorial() {
    // Without a configuration the threshold is 0, so a known room of 0 or more activates the
    // tutorial; with no ship seen yet it stays off. HandleSailrace calls this after setting
    // RxData, which the last line reads.
    const int activation = GameModel::Project ? GameModel::Project->SailraceTutorActivation : 0;
    TutorialIsActive.Set(_currentRoom && *_currentRoom >= activation);
    TutorialIsActiveWithSailrace.Set(TutorialIsActive.Get() && RxData.Get() != nullptr);
}

}  // namespace sr
