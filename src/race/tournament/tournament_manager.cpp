/*
 * Turns the control carried by each game profile into observable tournament state and fetches the
 * matching art. Init wires the flow: profiles go to Handle, a change of IsActive to true starts
 * Load, and a frame timer turns the stored end into the time left. Handle looks for an ending
 * chest first, then for a missing control, and only then takes coins, place and ladder from the
 * control. Loads finish through a callback, so each carries a generation number that must still be
 * current on arrival. LoadBundle has to be set before an activation, otherwise that activation
 * brings no art.
 */
#include "race/tournament/tournament_manager.h"

#include <algorithm>
#include <cctype>

#include "base/clock.h"
#include "base/log.h"
#include "config/game_model.h"
#include "config/records/m_project.h"
#include "config/records/m_tournament.h"
#include "protocol/message_ids.h"
#include "protocol/sailrace.pb.h"
#include "race/sailrace_util.h"
#include "race/tournament/tournament_steps.h"
#include "session/analyst.h"
#include "session/game_manager.h"

namespace sr {

constexpr int kTimerFrames = 10;
constexpr auto kEndPadding = std::chrono::minutes(1);

using Messages = Velmora::Protocol::Messages;

const MTournament* TournamentManager::Model = nullptr;
const MTournamentSteps* TournamentManager::StepsModel = nullptr;
Reactive<std::int64_t> TournamentManager::Coins{0};
Reactive<std::int64_t> TournamentManager::Place{0};
Reactive<bool> TournamentManager::IsActive{false};
std::optional<std::int64_t> TournamentManager::TimeToEnd;
Reactive<TournamentManager::TimeLeft> TournamentManager::RxTimeToEnd{std::nullopt};
Reactive<std::shared_ptr<Protocol::Tournament>> TournamentManager::Leaders{nullptr};
Reactive<TournamentManager::StepsPtr> TournamentManager::Steps;
SpritePtr TournamentManager::SlotIcon;
SpritePtr TournamentManager::SlotIconBlur;
std::shared_ptr<TournamentBundle> TournamentManager::Bundle;
Reactive<std::shared_ptr<TournamentBundle>> TournamentManager::RxBundle;
TournamentBundleLoader TournamentManager::LoadBundle;
std::shared_ptr<Protocol::TournamentControl> TournamentManager::_control;
std::uint64_t TournamentManager::_loadGeneration = 0;

namespace {

// The first pending chest id that names a configured tournament, with that tournament.
std::pair<const std::string*, const MTournament*> EndingChest() {
    if (!GameManager::Data || !GameModel::Project) return {nullptr, nullptr};
    for (const auto& id : GameManager::Data->Chests()) {
        if (const MTournament* tournament = TournamentManager::EndedBy(id)) return {&id, tournament};
    }
    return {nullptr, nullptr};
}

}  // namespace

// --- The component -------------------------------------------------------------------------------------------

void TournamentManager::Init() {
    // The sprite is looked up in Bundle at each call, so it follows a newly loaded package and is
    // null again after Deactivate.
    GameModel::TourCoinSprite = [] { return Bundle ? Bundle->CoinIcon : nullptr; };
    IsActive.SubscribeChanges(*this, [](bool active) {
        if (active) Load();
    });
    GameManager::RxData.Subscribe(*this, [](const GameManager::Profile& profile) {
        if (!profile) return;
        Handle(profile->HasTournamentControl() ? &profile->TournamentControl() : nullptr);
    });
    EveryFrames(kTimerFrames, [] { UpdateTimers(); });
}

void TournamentManager::OnHandleMessage(int messageId, const Corvex::Bytes& data) {
    if (messageId != Messages::Tournament) return;
    try {
        // A parse that throws never reaches Set, so the previous leaderboard stays in place.
        Leaders.Set(Protocol::Tournament::ParseShared(
            std::string_view(reinterpret_cast<const char*>(data.data()), data.size())));
    } catch (const std::exception& e) {
        Log::Error("Tournament leaderboard is malformed and is dropped: {}", e.what());
    }
}

void TournamentManager::OnDisconnect() {
    Deactivate();
}

// --- Requests ------------------------------------------------------------------------------------------------

void TournamentManager::RequestLeaders() {
    Send(Messages::Tournament);
}

void TournamentManager::CompleteStep() {
    Send(Messages::TournamentCompleteStep);
}

void TournamentManager::Reactivate() {
    // The flag has to drop first: Init loads art on a change to true, and Handle's Set(true) would
    // otherwise change nothing.
    IsActive.Set(false);
    // Handle replaces _control while it still reads through the pointer it was given. This second
    // owner keeps the old control alive until Handle returns.
    const auto control = _control;
    Handle(control.get());
}

// --- Questions -----------------------------------------------------------------------------------------------

const MTournament* TournamentManager::EndedBy(const std::string& chestId) {
    if (!GameModel::Project) return nullptr;
    const MTournament* best = nullptr;
    for (const auto& tournament : GameModel::Project->Tournaments) {
        // An empty id would be found in every chest id, so it is skipped.
        if (tournament->Id.empty() || chestId.find(tournament->Id) == std::string::npos) continue;
        // Ids may contain one another: with "cup" and "cup_gold" configured, the chest
        // "cup_gold.3" holds both, and the longer one wins. On equal length the earlier record
        // stays.
        if (!best || tournament->Id.size() > best->Id.size()) best = tournament.get();
    }
    return best;
}

int TournamentManager::PrizePlace(const std::string& chestId) {
    const auto dot = chestId.rfind('.');
    if (dot == std::string::npos) return 0;
    const std::string digits = chestId.substr(dot + 1);
    // Nine digits give at most 999999999, which fits a 32-bit int, so std::stoi below cannot
    // overflow and throw. For example "cup.12" gives 12, while "cup." and "cup.x1" give 0.
    constexpr std::size_t kMostDigits = 9;
    if (digits.empty() || digits.size() > kMostDigits ||
        !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c) != 0; })) {
        return 0;
    }
    return std::stoi(digits);
}

bool TournamentManager::IsEnd() {
    return EndingChest().second != nullptr;
}

Observable<MChest*> TournamentManager::Chest() {
    const auto chestOf = [](const GameManager::Profile& profile) -> MChest* {
        if (!profile || !GameModel::Project) return nullptr;
        for (const auto& id : profile->Chests()) {
            // The first matching id decides. If the project has no chest for it the result is
            // null, and the filter below drops that profile without trying later ids.
            if (EndedBy(id)) return GameModel::Project->Chest(id);
        }
        return nullptr;
    };
    return Observable<GameManager::Profile>::From(GameManager::RxData)
        .Filter([chestOf](const GameManager::Profile& profile) { return chestOf(profile) != nullptr; })
        .Map(chestOf);
}

int TournamentManager::CoinsValue() {
    return Model && Model->CoinsValue > 0 ? Model->CoinsValue : 1;
}

bool TournamentManager::StopsSpin() {
    const StepsPtr& steps = Steps.Get();
    // Steps keeps its last view after Deactivate, so IsComplete alone could hold the spins of a
    // tournament that is gone. The control and the active flag rule that out.
    return _control && IsActive.Get() && !IsEnd() && steps && steps->IsComplete;
}

// --- Rules ---------------------------------------------------------------------------------------------------

void TournamentManager::Handle(const Protocol::TournamentControl* control) {
    _control = control ? std::make_shared<Protocol::TournamentControl>(*control) : nullptr;
    // A pending prize chest takes precedence over the control, even one that names a running
    // tournament. The control is already stored, so Reactivate can handle it once the chest is
    // gone.
    if (const auto [chestId, ended] = EndingChest(); ended) {
        Model = ended;
        Coins.Set(0);
        TimeToEnd.reset();
        Place.Set(PrizePlace(*chestId));
        IsActive.Set(true);
        return;
    }
    if (!control) {
        Deactivate();
        return;
    }
    const MTournament* tournament = GameModel::Project ? GameModel::Project->Tournament(control->Id()) : nullptr;
    if (!tournament) {
        Log::Warn("Tournament control names no configured tournament: {}", control->Id());
        return;
    }
    Model = tournament;
    StepsModel = nullptr;
    for (const auto& ladder : GameModel::Project->TournamentSteps) {
        if (ladder->Id == control->Steps()) {
            StepsModel = ladder.get();
            break;
        }
    }
    if (StepsModel && StepsModel->Steps.empty()) StepsModel = nullptr;
    Coins.Set(control->Coins());
    Place.Set(control->Place());
    // The control gives the time left in milliseconds; it is kept as an absolute UTC moment with a
    // minute added. A TimeOver of 30000 therefore puts the end 90 seconds from now.
    TimeToEnd = Clock::UtcNow() +
                std::chrono::duration_cast<Ticks>(std::chrono::milliseconds(control->TimeOver()) + kEndPadding).count();
    if (StepsModel) Steps.Set(std::make_shared<const TournamentSteps>(*StepsModel, *control));
    // Comes after Model is set, because an activation runs Load, which reads Model for the
    // address.
    IsActive.Set(true);
    Analyst::Set("tournament_place", control->Place());
    Analyst::Set("tournament_points", control->Coins());
}

void TournamentManager::Deactivate() {
    _control = nullptr;
    // Outdates a load still in flight, so its callback returns before it refills the art cleared
    // below.
    ++_loadGeneration;
    IsActive.Set(false);
    Coins.Set(0);
    Place.Set(0);
    TimeToEnd.reset();
    Leaders.Set(nullptr);
    Bundle = nullptr;
    SlotIcon = nullptr;
    SlotIconBlur = nullptr;
}

void TournamentManager::UpdateTimers() {
    RxTimeToEnd.Set(SailraceUtil::Current(TimeToEnd));
}

void TournamentManager::Load() {
    if (!Model || !LoadBundle) return;
    const std::uint64_t generation = ++_loadGeneration;
    const MTournament* model = Model;
    LoadBundle(model->Id, [generation, model](std::shared_ptr<TournamentBundle> bundle) {
        // A package that arrives after the tournament went away or changed would revive it.
        if (generation != _loadGeneration || !IsActive.Get()) return;
        if (!bundle) {
            Log::Warn("The art of tournament {} did not load", model->Id);
            return;
        }
        SlotIcon = bundle->SlotIcon;
        SlotIconBlur = bundle->SlotIconBlur;
        Model = model;
        // Bundle is stored before RxBundle announces it, because subscribers such as the
        // tournament widget read Bundle when they refresh.
        Bundle = bundle;
        RxBundle.Set(bundle);
        IsActive.Set(true);
    });
}

}  // namespace sr
