/*
 * Runs the sessions of the game: it checks logins, starts and ends sessions, moves time forward
 * and passes each client message to its handler. Login only names the player; Join then registers
 * the outbox, brings the stored state up to date and pushes it. Handlers change state through the
 * player store and answer through the outbox they are given. The session map, the random generator
 * and the last joined player are shared, so Join, Leave, Tick and Handle each hold the one mutex
 * throughout.
 */
#include "server/game.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/clock.h"
#include "base/log.h"
#include "protocol/message_ids.h"
#include "server/rules/daily.h"
#include "server/rules/invites.h"
#include "server/rules/limited_offers.h"
#include "server/rules/offers.h"
#include "server/rules/pets.h"
#include "server/rules/profiles.h"
#include "server/rules/quests.h"
#include "server/rules/shop.h"
#include "server/rules/tournament.h"
#include "server/rules/wheel.h"
#include "server/wire.h"

namespace sr::server {
namespace {

using Velmora::Protocol::Messages;
// The join mark comes from the Corvex message ids, while the plain name Messages here means the
// Velmora ones.
constexpr int kCompleteJoin = Corvex::Messages::CompleteJoin;

}  // namespace

// The content, store and signer are kept as references and must outlive the game. The seed is read
// from _options, since the parameter has been moved from by then; this relies on _options being
// declared before _random.
Game::Game(const ContentDocument& content, PlayerStore& store, const TokenSigner& signer, GameOptions options)
    : _content(content),
      _store(store),
      _signer(signer),
      _options(std::move(options)),
      _refill(EnergyRefill::FromProject(content.Project())),
      _drops(DropTable::FromProject(content.Project())),
      _random(_options.seed) {
    // Without an injected clock, time is UTC now, counted from the Unix epoch.
    if (!_options.clock) {
        _options.clock = [] {
            return TimePoint(std::chrono::duration_cast<TimePoint::duration>(Ticks(Clock::UtcNow() - kUnixEpochTicks)));
        };
    }
    // An unknown profile name fails construction, so the mistake shows at start-up and not at the
    // first sign-up.
    if (!IsProfile(_options.profile)) {
        throw std::invalid_argument(
            fmt::format("unknown profile \"{}\" (profiles: {})", _options.profile, fmt::join(ProfileNames(), ", ")));
    }
    if (_drops.Size() == 0) Log::Warn("server: the configuration document has no \"dropResults\": spins are refused");
}

// The first byte is the protocol version and the rest is the token. An empty body is refused as a
// wrong version, which also makes it valid to skip one byte below.
std::variant<std::int64_t, LoginFailureReason> Game::Login(std::span<const std::uint8_t> rest) {
    if (rest.empty() || rest[0] != kProtocolVersion) return LoginFailureReason::Version;
    const std::string token(rest.begin() + 1, rest.end());
    const auto id = _signer.Verify(token);
    // A token that verifies is still refused when its player is not in the store.
    if (!id || !_store.Load(*id)) return LoginFailureReason::Token;
    return *id;
}

// One reading of the clock serves both the profile and its offers, so the two agree on the time.
void Game::PushGameProfile(const PlayerState& state, Outbox& out) {
    const TimePoint now = Now();
    out.Send(SessionFrame(Messages::GameProfile,
                          wire::GameProfile(state, now, CompleteOffers(state, _content.Project(), now))));
}

void Game::Join(std::int64_t player, Outbox& out) {
    std::lock_guard lock(_mutex);
    // The outbox is compared too, so a repeated join on the same connection does not close itself.
    if (auto old = _sessions.find(player); old != _sessions.end() && old->second != &out) {
        // The newer login wins; the old socket ends without a word, as the client expects of a replaced connection.
        old->second->Close();
    }
    _sessions[player] = &out;
    _lastJoined = player;

    const TimePoint now = Now();
    // All the catching up happens in one update with one time, so the pushes below start from a
    // single consistent state.
    const auto state = _store.Update(player, [&](PlayerState& s) {
        CatchUpEnergy(s, _refill, now);
        SailRace(s, _content.Project(), _random, now);
        EnrolInRace(s, _content.Project(), _random, now);
        UpdateTournament(s, _content.Project(), now);
        GrantDailyBonus(s, _content.Project(), now);
        ExpireSubscription(s, _content.Project(), now);
        GrantReturnGifts(s, _content.Project(), now);
        // Set after the rules above, which can therefore still read when the player was last seen.
        s.seenAt = now;
        // The own profile must differ from the last session's, or the client's login waits on an unchanged value.
        s.lastTimeMs = std::max(UnixMs(now), s.lastTimeMs + 1);
        EnsureQuests(s, _content.Project(), now);
        EnsurePets(s, _content.Project());
        return true;
    });
    // Without a stored player there is nothing to push, so the connection is closed.
    if (!state) {
        out.Close();
        return;
    }
    // The session state, in the order the client expects it, then the end of the push. Features that a player
    // does not have yet are sent in their empty form, so that every screen has its state.
    PushGameProfile(*state, out);
    out.Send(SessionFrame(Messages::Ship, wire::Ship(state->ship, _content.Project())));
    // PushTarget takes a state it may change, so it gets a copy and the later pushes keep using
    // the state as stored.
    auto joined = *state;
    PushTarget(joined, out);
    out.Send(SessionFrame(Messages::PushSettings, wire::PushSettings(state->pushDisabled)));
    PushRace(*state, out);
    PushQuests(*state, out);
    PushCollections(*state, out);
    out.Send(SessionFrame(Messages::BonusWheel, wire::BonusWheel(Wheel(*state, now))));
    PushAds(*state, out);
    PushPets(*state, out);
    // This runs an update of its own. Passing true repeats an offer the player was already told of
    // in an earlier session.
    OfferCrewPrize(player, out, true);
    out.Send(SessionFrame(Messages::InviteFriends, wire::InviteFriends(JoinedFriends(*state))));
    out.Send(SessionFrame(kCompleteJoin));
    out.Send(SessionFrame(Messages::Profile, wire::Profile(*state)));
    PushPrefs(*state, out);
}

// Only the outbox that still holds the session may end it. If a second connection has replaced the
// first, the late Leave of the first finds another outbox and does nothing. The map holds plain
// pointers, so Leave must come before the outbox is destroyed.
void Game::Leave(std::int64_t player, Outbox& out) {
    std::lock_guard lock(_mutex);
    if (auto it = _sessions.find(player); it != _sessions.end() && it->second == &out) _sessions.erase(it);
}

// Each player's profile is pushed only when energy was gained, so a tick that changes nothing
// stays quiet. The loop walks the session map, so nothing called inside it may add or remove a
// session.
void Game::Tick() {
    std::lock_guard lock(_mutex);
    const TimePoint now = Now();
    for (const auto& [player, out] : _sessions) {
        bool gained = false;
        const auto state = _store.Update(player, [&](PlayerState& s) {
            gained = CatchUpEnergy(s, _refill, now);
            return gained;
        });
        if (state && gained) PushGameProfile(*state, *out);
        // Passing false announces an offer only the first time, not at each tick.
        OfferCrewPrize(player, *out, false);
    }
    // Races, tournaments and the reward mania move on after the loop, on the same time as the
    // energy.
    SailRaces(now);
    SailTournaments(now);
    WatchRewardMania(now);
}

// The lock is held for the whole request, so requests run one after another and handlers can use
// the shared members without locking. The mutex is recursive, so a handler may call a method that
// locks again. Where several ids share a handler, the id is usually passed along to tell them
// apart.
void Game::Handle(std::int64_t player, int messageId, std::span<const std::uint8_t> body, Outbox& out) {
    std::lock_guard lock(_mutex);
    switch (messageId) {
        case kCompleteJoin: return;  // the client's echo of the join needs no answer
        case kSetData:
        case Messages::PushSettings:
        case Messages::DeviceId:
        // Store gets no outbox, so these four messages are saved without a direct answer.
        case Messages::ContactUs: return Store(player, messageId, body);
        case Messages::InviteAccept: return HandleInviteAccept(player, body);
        case Messages::InviteActivate: return HandleInviteActivate(player, body, out);
        case Messages::Profile: return HandleProfileRequest(player, body, out);
        case Messages::Profiles:
        case Messages::FbProfiles: return HandleProfilePage(player, messageId, body, out);
        case Messages::Cheat: return HandleCheat(player, body, out);
        case Messages::ChangeProfile: return HandleChangeProfile(player, body, out);
        case Messages::SlotMachineGenerate: return HandleSpin(player, body, out);
        case Messages::SlotMachineAcquire: return HandleAcquire(player, out);
        case Messages::UpgradeEngine:
        case Messages::UpgradeRoom:
        case Messages::UpgradeWall: return HandleUpgrade(player, messageId, body, out);
        case Messages::Grade: return HandleGrade(player, body, out);
        case Messages::OpenChest: return HandleOpenChest(player, body, out);
        case Messages::QuestComplete: return HandleQuestComplete(player, body, out);
        case Messages::Quests:
            // Asking for quests only reads the stored state; an unknown player gets no answer.
            if (const auto state = _store.Load(player)) PushQuests(*state, out);
            return;
        case Messages::PetSelect:
        case Messages::PetActive:
        case Messages::PetActiveFree:
        case Messages::PetUpgrade: return HandlePet(player, messageId, body, out);
        case Messages::CollectionComplete: return HandleCollectionComplete(player, body, out);
        case Messages::AcquireFacebookConnect: return HandleSocialConnect(player, out);
        case Messages::Buy:
        case Messages::BuySoft: return HandleBuy(player, messageId, body, out);
        case Messages::BuyLimited: return HandleBuyLimited(player, body, out);
        case Messages::AcquireMoneyAd:
        // The flag is true for the money advertisement and false for the energy one.
        case Messages::AcquireEnergyAd: return HandleAd(player, messageId == Messages::AcquireMoneyAd, out);
        case Messages::AcquireDailyMoney: return HandleDailyMoney(player, out);
        case Messages::Attack:
        case Messages::Robbery:
        case Messages::Event: return HandleRaid(player, messageId, body, out);
        case Messages::Revenge: return HandleRevenge(player, body);
        case Messages::Command: return HandleCommand(player, body, out);
        case Messages::SailraceJoin: return HandleRaceJoin(player, out);
        case Messages::SailraceComplete: return HandleRaceComplete(player, out);
        case Messages::SailraceLeaders: return HandleRaceLeaders(player, out);
        case Messages::SailraceHistory: return HandleRaceHistory(player, body, out);
        case Messages::Tournament: return HandleTournamentLeaders(player, out);
        case Messages::TournamentCompleteStep: return HandleTournamentStep(player, out);
        case Messages::Targets:
        case Messages::FbTargets: return HandleTargets(player, messageId, body, out);
        case Messages::BonusWheelGenerate:
        case Messages::BonusWheelAcquire: return HandleWheel(player, messageId, out);
        case Messages::InteractivePrize: return HandleCrewPrize(player, out);
        // An unknown id is logged and gets no answer, and the session goes on.
        default: Log::Info("server: player {} sent message {}, which this server does not handle", player, messageId);
    }
}

}  // namespace sr::server
