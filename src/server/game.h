#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "base/random.h"
#include "server/content_document.h"
#include "server/frames.h"
#include "server/outbox.h"
#include "server/player_store.h"
#include "server/rules/energy.h"
#include "server/rules/race.h"
#include "server/rules/spin.h"
#include "server/token_signer.h"

namespace sr::server {

using ServerClock = std::function<TimePoint()>;
/// A race's players with whether each is a bot.
using RaceShipPlayers = std::vector<std::pair<PlayerState, bool>>;

struct GameOptions {
    ServerClock clock;
    std::uint64_t seed = 0;
    bool dev = false;
    std::string profile = "new";
};

/// The server's game: sign-in, login, and each request a player sends, turned into rule calls, one stored
/// transaction and the answers. It knows sessions only as outboxes, and reaches one player's state per request, so
/// a broken request can never reach another player. Every method may be called from any thread.
struct OpenedChest;

class Game {
public:
    Game(const ContentDocument& content, PlayerStore& store, const TokenSigner& signer, GameOptions options);

    /// The answer to a sign-in exchange body: a server token, or an HTTP status refusing it.
    std::variant<std::string, int> SignIn(const std::string& body);
    /// The public face of a player for the "/profile" page, or none for an unknown id.
    std::optional<nlohmann::json> PublicProfile(std::int64_t id);

    /// The player a login token names, or why it is refused.
    std::variant<std::int64_t, LoginFailureReason> Login(std::span<const std::uint8_t> loginRest);
    /// Starts the player's session on `out`: catches up time away, then pushes the session state. An older session
    /// of the same player is closed.
    void Join(std::int64_t player, Outbox& out);
    void Leave(std::int64_t player, Outbox& out);
    void Handle(std::int64_t player, int messageId, std::span<const std::uint8_t> body, Outbox& out);
    /// Pushes what time alone changed (free energy) to every joined player.
    void Tick();

    /// Arrangements for a test driver, applied to the player who joined last and pushed to them. Each returns
    /// false when it cannot apply: no such row, or no player yet.
    bool SetNextSpin(int index);
    bool SetCoins(std::int64_t coins);
    bool SetEnergy(int energy);
    /// A bot raids the player: an attack (a shield takes it, else a built piece is damaged) or a robbery.
    bool RaidPlayer(bool robbery);
    /// Ends the player's race with them in `place` (1 to 8) and pushes the end.
    bool FinishRace(int place);
    /// The stored state of the player who joined last, with the free energy of the time gone by; none without one.
    std::optional<PlayerState> InPlay();
    /// Sends the player who joined last one message as it stands, however broken; false without a session.
    bool SendAsIs(int messageId, std::span<const std::uint8_t> body);
    /// A new player called `name` signs up through the invite of the player who joined last, who hears of it.
    bool FriendJoins(const std::string& name);

    /// The server's time, on the injected clock.
    TimePoint Now() const { return _options.clock(); }
    /// Ends the player's tournament in `place` (0: where the standings have them) and pushes the end.
    bool FinishTournament(int place);

private:
    void PushGameProfile(const PlayerState& state, Outbox& out);
    void HandleSpin(std::int64_t player, std::span<const std::uint8_t> body, Outbox& out);
    void HandleAcquire(std::int64_t player, Outbox& out);
    void HandleUpgrade(std::int64_t player, int messageId, std::span<const std::uint8_t> body, Outbox& out);
    void HandleGrade(std::int64_t player, std::span<const std::uint8_t> body, Outbox& out);
    void HandleOpenChest(std::int64_t player, std::span<const std::uint8_t> body, Outbox& out);
    void HandleQuestComplete(std::int64_t player, std::span<const std::uint8_t> body, Outbox& out);
    void PushQuests(const PlayerState& state, Outbox& out);
    /// Pushes the quest state to every joined player when a reward mania starts or ends.
    void WatchRewardMania(TimePoint now);
    void HandlePet(std::int64_t player, int messageId, std::span<const std::uint8_t> body, Outbox& out);
    void HandleCollectionComplete(std::int64_t player, std::span<const std::uint8_t> body, Outbox& out);
    void PushPets(const PlayerState& state, Outbox& out);
    void PushCollections(const PlayerState& state, Outbox& out);
    /// The card and pet states after a chest that gave cards, food or experience.
    void PushMetaGains(const OpenedChest& chest, const PlayerState& state, Outbox& out);
    static const char* QuestMetric(int slotType);
    void HandleSocialConnect(std::int64_t player, Outbox& out);
    void HandleBuy(std::int64_t player, int messageId, std::span<const std::uint8_t> body, Outbox& out);
    void HandleAd(std::int64_t player, bool money, Outbox& out);
    void HandleBuyLimited(std::int64_t player, std::span<const std::uint8_t> body, Outbox& out);
    void HandleDailyMoney(std::int64_t player, Outbox& out);
    void PushAds(const PlayerState& state, Outbox& out);
    void HandleRaid(std::int64_t player, int messageId, std::span<const std::uint8_t> body, Outbox& out);
    void HandleCommand(std::int64_t player, std::span<const std::uint8_t> body, Outbox& out);
    void HandleRevenge(std::int64_t player, std::span<const std::uint8_t> body);
    void HandleTargets(std::int64_t player, int messageId, std::span<const std::uint8_t> body, Outbox& out);
    void HandleWheel(std::int64_t player, int messageId, Outbox& out);
    /// Tells the player of the crew's gift: at a join whenever one is on offer, later once per offer.
    void OfferCrewPrize(std::int64_t player, Outbox& out, bool joining);
    void HandleCrewPrize(std::int64_t player, Outbox& out);
    /// What a credited store purchase pushes before its result: a bought wheel spin its control, a bought re-roll
    /// the next event card.
    void PushPurchased(std::int64_t player, const std::string& offer, Outbox& out);
    /// A raid target as the player sees it: a bot or another player, with its ship; none for an unknown id.
    std::optional<PlayerState> TargetState(std::int64_t id, const PlayerState& raider);
    /// Any player's or bot's public state, for profile requests.
    std::optional<PlayerState> AnyProfile(std::int64_t id);
    void PushTarget(PlayerState& state, Outbox& out);
    /// The state of the player's current target when that is another player, read before a spin's change.
    std::optional<PlayerState> RaidDefender(std::int64_t player);
    void HandleProfileRequest(std::int64_t player, std::span<const std::uint8_t> body, Outbox& out);
    void HandleChangeProfile(std::int64_t player, std::span<const std::uint8_t> body, Outbox& out);
    void HandleProfilePage(std::int64_t player, int messageId, std::span<const std::uint8_t> body, Outbox& out);
    /// Development commands; a server without `dev` refuses them all.
    void HandleCheat(std::int64_t player, std::span<const std::uint8_t> body, Outbox& out);
    /// The chance of each row the player can draw now, for the drop calculator.
    nlohmann::json DropOdds(const PlayerState& state) const;
    void Store(std::int64_t player, int messageId, std::span<const std::uint8_t> body);
    /// The client's stored preferences, which it reads at a join and after a tutorial reset.
    void PushPrefs(const PlayerState& state, Outbox& out);
    // The race: enrolment, the pushes of its state, the player's requests, and time sailing it on.
    RaceShipPlayers RacePlayers(const PlayerState& state, const Race& race);
    void PushRace(const PlayerState& state, Outbox& out);
    void EnrolAndPush(std::int64_t player, Outbox& out);
    void HandleRaceJoin(std::int64_t player, Outbox& out);
    void HandleRaceComplete(std::int64_t player, Outbox& out);
    void HandleRaceLeaders(std::int64_t player, Outbox& out);
    void HandleRaceHistory(std::int64_t player, std::span<const std::uint8_t> body, Outbox& out);
    void SailRaces(TimePoint now);
    void HandleInviteAccept(std::int64_t player, std::span<const std::uint8_t> body);
    void HandleInviteActivate(std::int64_t player, std::span<const std::uint8_t> body, Outbox& out);
    void HandleTournamentLeaders(std::int64_t player, Outbox& out);
    void HandleTournamentStep(std::int64_t player, Outbox& out);
    void SailTournaments(TimePoint now);

    const ContentDocument& _content;
    PlayerStore& _store;
    const TokenSigner& _signer;
    GameOptions _options;
    EnergyRefill _refill;
    DropTable _drops;

    std::recursive_mutex _mutex;
    SeededRandom _random;
    std::map<std::int64_t, Outbox*> _sessions;
    std::optional<std::int64_t> _lastJoined;
    std::optional<int> _nextSpin;
    std::string _rewardMania;  // the id of the running reward mania, empty when none
    bool Arrange(const std::function<void(PlayerState&)>& change);
};

}  // namespace sr::server
