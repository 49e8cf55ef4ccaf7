#include "server/game.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/clock.h"
#include "base/json.h"
#include "base/log.h"
#include "protocol/message_ids.h"
#include "server/rules/bots.h"
#include "server/rules/chests.h"
#include "server/rules/daily.h"
#include "server/rules/invites.h"
#include "server/rules/limited_offers.h"
#include "server/rules/offers.h"
#include "server/rules/pets.h"
#include "server/rules/profiles.h"
#include "server/rules/quests.h"
#include "server/rules/raided.h"
#include "server/rules/raids.h"
#include "server/rules/shop.h"
#include "server/rules/tournament.h"
#include "server/rules/tutorial.h"
#include "server/rules/upgrades.h"
#include "server/rules/wheel.h"
#include "server/wire.h"

namespace sr::server {
namespace {

using Velmora::Protocol::Messages;
constexpr int kCompleteJoin = Corvex::Messages::CompleteJoin;
constexpr int kGetData = Corvex::Messages::GetData;
constexpr int kSetData = Corvex::Messages::SetData;

constexpr const char* kPrefsKey = "prefs";
constexpr std::size_t kMaxPrefsBytes = std::size_t{256} * 1024;
constexpr std::size_t kMaxNameBytes = 64;
constexpr std::size_t kMaxAvatarBytes = 512;
constexpr std::size_t kMaxStoredNotes = 20;
constexpr int kResultCoins = 2;  // an event card that paid coins, with their amount as "value"
constexpr std::size_t kMaxPageItems = 200;
constexpr const char* kSocialConnectChest = "Chest.fbconnect_0";

// The identity service's token names its user. A token in the web-token shape carries the user in its payload
// ("user_id" or "sub"); any other text is taken as the user's own name for itself.
// The claims of an identity token; none for a bare id or a token that does not read.
nlohmann::json ClaimsOf(const std::string& accessToken) {
    const auto first = accessToken.find('.');
    const auto second = first == std::string::npos ? std::string::npos : accessToken.find('.', first + 1);
    if (second == std::string::npos) return nullptr;
    const auto bytes = sr::Base64UrlDecode(std::string_view(accessToken).substr(first + 1, second - first - 1));
    if (!bytes) return nullptr;
    auto payload = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    return payload.is_object() ? payload : nullptr;
}

std::string IdentityOf(const std::string& accessToken) {
    // Anything but a three-part token is taken as the identity itself.
    const auto first = accessToken.find('.');
    if (first == std::string::npos || accessToken.find('.', first + 1) == std::string::npos) return accessToken;
    const auto payload = ClaimsOf(accessToken);
    if (!payload.is_object()) return {};
    for (const char* key : {"user_id", "sub"}) {
        if (auto it = payload.find(key); it != payload.end() && it->is_string() && !it->get<std::string>().empty()) {
            return it->get<std::string>();
        }
    }
    return {};
}

SlotType RaidKind(int messageId) {
    if (messageId == Messages::Attack) return SlotType::Attack;
    return messageId == Messages::Robbery ? SlotType::Robbery : SlotType::Event;
}

std::string Hex(std::span<const std::uint8_t> body) {
    std::string hex;
    for (auto b : body) hex += fmt::format("{:02x}", b);
    return hex;
}

// At most `bytes` bytes of the text, never cutting a character in two.
std::string Utf8Prefix(const std::string& text, std::size_t bytes) {
    if (text.size() <= bytes) return text;
    while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) --bytes;
    return text.substr(0, bytes);
}

void AppendNote(nlohmann::json& list, nlohmann::json note) {
    if (!list.is_array()) list = nlohmann::json::array();
    list.push_back(std::move(note));
    while (list.size() > kMaxStoredNotes) list.erase(list.begin());
}

}  // namespace

Game::Game(const ContentDocument& content, PlayerStore& store, const TokenSigner& signer, GameOptions options)
    : _content(content),
      _store(store),
      _signer(signer),
      _options(std::move(options)),
      _refill(EnergyRefill::FromProject(content.Project())),
      _drops(DropTable::FromProject(content.Project())),
      _random(_options.seed) {
    if (!_options.clock) {
        _options.clock = [] {
            return TimePoint(std::chrono::duration_cast<TimePoint::duration>(Ticks(Clock::UtcNow() - kUnixEpochTicks)));
        };
    }
    if (!IsProfile(_options.profile)) {
        throw std::invalid_argument(
            fmt::format("unknown profile \"{}\" (profiles: {})", _options.profile, fmt::join(ProfileNames(), ", ")));
    }
    if (_drops.Size() == 0) Log::Warn("server: the configuration document has no \"dropResults\": spins are refused");
}

std::variant<std::string, int> Game::SignIn(const std::string& body) {
    constexpr int kBadRequest = 400;
    constexpr int kForbidden = 403;
    const auto request = nlohmann::json::parse(body, nullptr, false);
    if (!request.is_object()) return kBadRequest;
    const auto token = request.find("accessToken");
    if (token == request.end() || !token->is_string() || token->get<std::string>().empty()) return kForbidden;
    const std::string identity = IdentityOf(token->get<std::string>());
    if (identity.empty()) return kForbidden;

    std::lock_guard lock(_mutex);
    const TimePoint now = Now();
    auto id = _store.FindByIdentity(identity);
    if (!id) {
        id =
            _store.Create(identity, [&](std::int64_t) { return NewPlayer(_options.profile, _content.Project(), now); });
        Log::Info("server: new player {} from profile {}", *id, _options.profile);
    }
    const std::string displayName = request.value("displayName", std::string());
    // A linked social account comes with the identity; the player keeps it until a logout from the network.
    const auto claims = ClaimsOf(token->get<std::string>());
    const std::string social = claims.is_object() && claims.value("social", nlohmann::json()).is_string()
                                   ? Utf8Prefix(claims["social"].get<std::string>(), kMaxNameBytes)
                                   : std::string();
    _store.Update(*id, [&](PlayerState& state) {
        bool changed = false;
        if (state.name.empty() && !displayName.empty()) {
            state.name = Utf8Prefix(displayName, kMaxNameBytes);
            changed = true;
        }
        if (!social.empty() && state.socialId != social) {
            state.socialId = social;
            changed = true;
        }
        return changed;
    });
    return _signer.Sign(*id, now);
}

std::optional<nlohmann::json> Game::PublicProfile(std::int64_t id) {
    const auto state = AnyProfile(id);
    if (!state) return std::nullopt;
    return nlohmann::json{{"name", state->name}, {"avatar", state->avatar}, {"social", state->socialId}};
}

std::variant<std::int64_t, LoginFailureReason> Game::Login(std::span<const std::uint8_t> rest) {
    if (rest.empty() || rest[0] != kProtocolVersion) return LoginFailureReason::Version;
    const std::string token(rest.begin() + 1, rest.end());
    const auto id = _signer.Verify(token);
    if (!id || !_store.Load(*id)) return LoginFailureReason::Token;
    return *id;
}

void Game::PushGameProfile(const PlayerState& state, Outbox& out) {
    const TimePoint now = Now();
    out.Send(SessionFrame(Messages::GameProfile,
                          wire::GameProfile(state, now, CompleteOffers(state, _content.Project(), now))));
}

void Game::Join(std::int64_t player, Outbox& out) {
    std::lock_guard lock(_mutex);
    if (auto old = _sessions.find(player); old != _sessions.end() && old->second != &out) {
        // The newer login wins; the old socket ends without a word, as the client expects of a replaced connection.
        old->second->Close();
    }
    _sessions[player] = &out;
    _lastJoined = player;

    const TimePoint now = Now();
    const auto state = _store.Update(player, [&](PlayerState& s) {
        CatchUpEnergy(s, _refill, now);
        SailRace(s, _content.Project(), _random, now);
        EnrolInRace(s, _content.Project(), _random, now);
        UpdateTournament(s, _content.Project(), now);
        GrantDailyBonus(s, _content.Project(), now);
        ExpireSubscription(s, _content.Project(), now);
        GrantReturnGifts(s, _content.Project(), now);
        s.seenAt = now;
        // The own profile must differ from the last session's, or the client's login waits on an unchanged value.
        s.lastTimeMs = std::max(UnixMs(now), s.lastTimeMs + 1);
        EnsureQuests(s, _content.Project(), now);
        EnsurePets(s, _content.Project());
        return true;
    });
    if (!state) {
        out.Close();
        return;
    }
    // The session state, in the order the client expects it, then the end of the push. Features that a player
    // does not have yet are sent in their empty form, so that every screen has its state.
    PushGameProfile(*state, out);
    out.Send(SessionFrame(Messages::Ship, wire::Ship(state->ship, _content.Project())));
    auto joined = *state;
    PushTarget(joined, out);
    out.Send(SessionFrame(Messages::PushSettings, wire::PushSettings(state->pushDisabled)));
    PushRace(*state, out);
    PushQuests(*state, out);
    PushCollections(*state, out);
    out.Send(SessionFrame(Messages::BonusWheel, wire::BonusWheel(Wheel(*state, now))));
    PushAds(*state, out);
    PushPets(*state, out);
    OfferCrewPrize(player, out, true);
    out.Send(SessionFrame(Messages::InviteFriends, wire::InviteFriends(JoinedFriends(*state))));
    out.Send(SessionFrame(kCompleteJoin));
    out.Send(SessionFrame(Messages::Profile, wire::Profile(*state)));
    out.Send(SessionFrame(kGetData, wire::Storage({kPrefsKey, state->prefs})));
}

void Game::Leave(std::int64_t player, Outbox& out) {
    std::lock_guard lock(_mutex);
    if (auto it = _sessions.find(player); it != _sessions.end() && it->second == &out) _sessions.erase(it);
}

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
        OfferCrewPrize(player, *out, false);
    }
    SailRaces(now);
    SailTournaments(now);
    WatchRewardMania(now);
}

void Game::Handle(std::int64_t player, int messageId, std::span<const std::uint8_t> body, Outbox& out) {
    std::lock_guard lock(_mutex);
    switch (messageId) {
        case kCompleteJoin: return;  // the client's echo of the join needs no answer
        case kSetData:
        case Messages::PushSettings:
        case Messages::DeviceId:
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
        default: Log::Info("server: player {} sent message {}, which this server does not handle", player, messageId);
    }
}

bool Game::SetNextSpin(int index) {
    std::lock_guard lock(_mutex);
    if (index < 0 || static_cast<std::size_t>(index) >= _drops.Size()) return false;
    _nextSpin = index;
    return true;
}

bool Game::SetCoins(std::int64_t coins) {
    return Arrange([coins](PlayerState& s) { s.money = std::max<std::int64_t>(0, coins); });
}

bool Game::SetEnergy(int energy) {
    const TimePoint now = Now();
    return Arrange([energy, now](PlayerState& s) {
        s.energy = std::max(0, energy);
        if (s.energy >= s.energyLimit) s.refillStart = now;
    });
}

bool Game::RaidPlayer(bool robbery) {
    std::lock_guard lock(_mutex);
    if (!_lastJoined || Bots().empty()) return false;
    const std::int64_t raider = Bots()[Random::Below(_random, Bots().size())].id;
    const TimePoint now = Now();
    SufferedRaid raid;
    const auto state = _store.Update(*_lastJoined, [&](PlayerState& s) {
        raid = robbery ? SufferRobbery(s, raider, now) : SufferAttack(s, raider, _random, now);
        return true;
    });
    if (!state) return false;
    const auto session = _sessions.find(*_lastJoined);
    if (session == _sessions.end()) return true;
    Outbox& out = *session->second;
    if (robbery) out.Send(SessionFrame(Messages::Grab, wire::Grab(raider, raid.news.value)));
    if (raid.shipChanged) out.Send(SessionFrame(Messages::Ship, wire::Ship(state->ship, _content.Project())));
    PushGameProfile(*state, out);
    return true;
}

std::optional<PlayerState> Game::InPlay() {
    std::lock_guard lock(_mutex);
    if (!_lastJoined) return std::nullopt;
    const TimePoint now = Now();
    return _store.Update(*_lastJoined, [&](PlayerState& s) { return CatchUpEnergy(s, _refill, now); });
}

bool Game::SendAsIs(int messageId, std::span<const std::uint8_t> body) {
    std::lock_guard lock(_mutex);
    if (!_lastJoined) return false;
    const auto session = _sessions.find(*_lastJoined);
    if (session == _sessions.end()) return false;
    session->second->Send(SessionFrame(messageId, body));
    return true;
}

bool Game::Arrange(const std::function<void(PlayerState&)>& change) {
    std::lock_guard lock(_mutex);
    if (!_lastJoined) return false;
    const auto state = _store.Update(*_lastJoined, [&](PlayerState& s) {
        change(s);
        return true;
    });
    if (!state) return false;
    if (auto session = _sessions.find(*_lastJoined); session != _sessions.end())
        PushGameProfile(*state, *session->second);
    return true;
}

void Game::Store(std::int64_t player, int messageId, std::span<const std::uint8_t> body) {
    _store.Update(player, [&](PlayerState& s) {
        switch (messageId) {
            case kSetData: {
                const auto data = wire::ParseStorage(body);
                if (!data || data->key != kPrefsKey || data->value.size() > kMaxPrefsBytes) return false;
                if (!data->value.empty() && !nlohmann::json::parse(data->value, nullptr, false).is_object()) {
                    Log::Warn("server: player {} sent preferences that are no JSON object", player);
                    return false;
                }
                s.prefs = data->value;
                return true;
            }
            case Messages::PushSettings: {
                const auto disabled = wire::ParsePushSettings(body);
                if (!disabled) return false;
                s.pushDisabled = *disabled;
                return true;
            }
            case Messages::DeviceId: s.features["deviceId"] = Hex(body); return true;
            case Messages::ContactUs:
                AppendNote(s.features["contactUs"], std::string(body.begin(), body.end()));
                return true;
            default: return false;
        }
    });
}

void Game::HandleProfileRequest(std::int64_t player, std::span<const std::uint8_t> body, Outbox& out) {
    std::int64_t id = player;
    if (!body.empty()) {
        const auto asked = ReadInt64(body);
        if (!asked) return;
        id = *asked;
    }
    const auto state = AnyProfile(id);
    if (!state) {
        Log::Info("server: player {} asked for the profile of unknown player {}", player, id);
        return;
    }
    out.Send(SessionFrame(Messages::Profile, wire::Profile(*state)));
}

void Game::HandleProfilePage(std::int64_t player, int messageId, std::span<const std::uint8_t> body, Outbox& out) {
    std::int64_t pageId = 0;
    std::vector<PlayerState> found;
    if (messageId == Messages::Profiles) {
        const auto page = wire::ParsePage(body);
        if (!page) {
            Log::Warn("server: player {} sent a profile page that does not decode", player);
            return;
        }
        pageId = page->id;
        // In request order, repeats included: the client looks rows up by id.
        for (std::size_t i = 0; i < page->players.size() && i < kMaxPageItems; ++i) {
            if (auto state = AnyProfile(page->players[i])) found.push_back(std::move(*state));
        }
    } else {
        const auto page = wire::ParseUniquePage(body);
        if (!page) {
            Log::Warn("server: player {} sent a friends page that does not decode", player);
            return;
        }
        // Social-network friends exist only for players who connected an account, which the local sign-in
        // never does, so the page is answered with its id and no one in it.
        pageId = page->id;
    }
    out.Send(SessionFrame(Messages::Profiles, wire::ProfilePage(pageId, found)));
}

void Game::HandleCheat(std::int64_t player, std::span<const std::uint8_t> body, Outbox& out) {
    const auto command = wire::ParseCommand(body);
    if (!command) return;
    if (!_options.dev) {
        Log::Warn("server: player {} sent the cheat \"{}\" to a server without --dev", player, command->id);
        out.Send(SessionFrame(kResult, wire::Result(Messages::Cheat, kResultFail)));
        return;
    }
    if (command->id == "calcDrops" || command->id == "calcEvents") {
        const auto state = _store.Load(player);
        if (!state) return;
        const std::string odds =
            command->id == "calcDrops" ? DropOdds(*state).dump() : EventOdds(*state, _content.Project()).dump();
        out.Send(SessionFrame(kResult, wire::Result(Messages::Cheat, kResultOk, {{command->id, odds}})));
        return;
    }
    bool known = true;
    const auto state = _store.Update(player, [&](PlayerState& s) {
        if (command->id == "addMoney") {
            s.money = std::max<std::int64_t>(0, s.money + command->value);
        } else if (command->id == "addSpins") {
            s.energy = std::max(0, s.energy + command->value);
        } else if (command->id == "shield") {
            s.shields = ShieldCap(s);
        } else if (command->id == "resetTutorial") {
            tutorial::Reset(s, _content.Project(), Now());
        } else {
            known = false;
        }
        return known;
    });
    if (!known) Log::Info("server: the cheat \"{}\" is not one this server knows", command->id);
    out.Send(SessionFrame(kResult, wire::Result(Messages::Cheat, known ? kResultOk : kResultFail)));
    if (known && state) PushGameProfile(*state, out);
    if (known && state && command->id == "resetTutorial") {
        out.Send(SessionFrame(Messages::Ship, wire::Ship(state->ship, _content.Project())));
        out.Send(SessionFrame(kGetData, wire::Storage({kPrefsKey, state->prefs})));
    }
}

nlohmann::json Game::DropOdds(const PlayerState& state) const {
    const auto context = DrawContext::Of(state);
    std::int64_t total = 0;
    for (std::size_t i = 0; i < _drops.Size(); ++i) total += _drops.Applies(i, context) ? _drops.Row(i).weight : 0;
    nlohmann::json odds = nlohmann::json::object();
    if (total <= 0) return odds;
    for (std::size_t i = 0; i < _drops.Size(); ++i) {
        if (!_drops.Applies(i, context)) continue;
        const auto& row = _drops.Row(i);
        const std::string name = fmt::format("{} x{} ({})", SlotName(row.resultType), row.countSlots, row.prizeCount);
        odds[name] = fmt::format("{:.1f}%", 100.0 * static_cast<double>(row.weight) / static_cast<double>(total));
    }
    return odds;
}

void Game::HandleChangeProfile(std::int64_t player, std::span<const std::uint8_t> body, Outbox& out) {
    const auto change = wire::ParseChangeProfile(body);
    bool valid = change && change->name.size() <= kMaxNameBytes && change->avatar.size() <= kMaxAvatarBytes;
    std::optional<PlayerState> state;
    if (valid) {
        state = _store.Update(player, [&](PlayerState& s) {
            if (change->fbLogout) s.socialId.clear();
            if (!change->name.empty()) s.name = change->name;
            if (!change->avatar.empty()) s.avatar = change->avatar;
            return true;
        });
    }
    out.Send(SessionFrame(kResult, wire::Result(Messages::ChangeProfile, valid ? kResultOk : kResultFail)));
    if (!state) state = _store.Load(player);
    if (state) out.Send(SessionFrame(Messages::Profile, wire::Profile(*state)));
}

void Game::HandleSpin(std::int64_t player, std::span<const std::uint8_t> body, Outbox& out) {
    const auto bet = ReadByte(body);
    std::optional<int> index;
    const TimePoint now = Now();
    const auto state = _store.Update(player, [&](PlayerState& s) {
        CatchUpEnergy(s, _refill, now);
        const auto scripted = _nextSpin ? _nextSpin : tutorial::ScriptedSpin(s, _drops);
        if (bet && scripted) tutorial::CoverSpin(s, *bet);
        if (bet) index = Spin(s, _content.Project(), _drops, *bet, _random, now, scripted);
        return true;
    });
    if (!state) return;
    if (index) {
        _nextSpin.reset();
        out.Send(SessionFrame(Messages::SlotMachineGenerate, Int32Body(*index)));
    } else {
        Log::Info("server: player {} spin refused (bet {}, energy {})", player, bet ? int{*bet} : -1, state->energy);
    }
    PushGameProfile(*state, out);
}

void Game::HandleAcquire(std::int64_t player, Outbox& out) {
    std::optional<Claim> claim;
    std::optional<PendingRaid> raid;
    tutorial::ClaimOutcome scripted;
    bool fueled = false;
    bool questsChanged = false;
    const TimePoint now = Now();
    const auto defender = RaidDefender(player);
    const auto state = _store.Update(player, [&](PlayerState& s) {
        claim = AcquireSpin(s, _drops, now);
        if (claim) raid = StartRaid(s, *claim, _content.Project(), _random, now, defender ? &*defender : nullptr);
        if (raid) tutorial::ScriptRaid(s, &raid);
        if (claim) scripted = tutorial::AfterClaim(s, _content.Project(), _random, now);
        if (claim && claim->row.resultType == SlotType::Fuel) fueled = AddSpinFuel(s, _content.Project(), *claim);
        const char* metric = claim ? QuestMetric(static_cast<int>(claim->row.resultType)) : nullptr;
        if (metric) questsChanged = AddQuestProgress(s, _content.Project(), metric, 1);
        if (claim) AddSpinTournamentCoins(s, _content.Project(), claim->row, claim->bet);
        return claim.has_value();
    });
    if (!state || !claim) return;
    if (questsChanged) PushQuests(*state, out);
    if (scripted.shipChanged) out.Send(SessionFrame(Messages::Ship, wire::Ship(state->ship, _content.Project())));
    PushGameProfile(*state, out);
    if (fueled) PushRace(*state, out);
    if (!raid) return;
    switch (raid->kind) {
        case SlotType::Attack: out.Send(SessionFrame(Messages::Attack, wire::Attack(*raid))); break;
        case SlotType::Robbery: out.Send(SessionFrame(Messages::Robbery, wire::Robbery(*raid))); break;
        default: out.Send(SessionFrame(Messages::Event, wire::Event(*raid))); break;
    }
}

void Game::HandleUpgrade(std::int64_t player, int messageId, std::span<const std::uint8_t> body, Outbox& out) {
    UpgradeKind kind = UpgradeKind::Engine;
    int piece = 0;
    wire::ResultParams params;
    if (messageId == Messages::UpgradeRoom) {
        const auto index = ReadInt32(body);
        if (!index) return;
        kind = UpgradeKind::Piece;
        piece = *index;
        params.emplace_back("id", std::to_string(piece));
    } else if (!body.empty()) {
        return;
    } else {
        kind = messageId == Messages::UpgradeWall ? UpgradeKind::Wall : UpgradeKind::Engine;
    }
    UpgradeOutcome outcome;
    bool raceTutorial = false;
    const auto state = _store.Update(player, [&](PlayerState& s) {
        outcome = Upgrade(s, _content.Project(), kind, piece);
        if (outcome.done) raceTutorial = tutorial::AfterUpgrade(s, _content.Project(), kind == UpgradeKind::Engine);
        if (outcome.done) AddTournamentCoins(s, _content.Project(), "Build", 1);
        return outcome.done;
    });
    if (!state) return;
    // The result comes before the ship: the client shows the level it holds plus one until the ship arrives.
    out.Send(SessionFrame(kResult, wire::Result(messageId, outcome.done ? kResultOk : kResultFail, params)));
    if (outcome.completedRoom) {
        const auto room = static_cast<std::uint8_t>(*outcome.completedRoom);
        out.Send(SessionFrame(Messages::CompleteRoom, std::span(&room, 1)));
    }
    if (outcome.done) out.Send(SessionFrame(Messages::Ship, wire::Ship(state->ship, _content.Project())));
    PushGameProfile(*state, out);
    // The tutorial's race begins with the race tutorial, not with the room that unlocks it.
    if ((outcome.completedRoom && !state->inTutorial) || raceTutorial) EnrolAndPush(player, out);
}

void Game::HandleGrade(std::int64_t player, std::span<const std::uint8_t> body, Outbox& out) {
    // The request without a piece has no meaning of its own.
    if (body.size() != 1) return;
    std::optional<OpenedChest> opened;
    bool claimed = false;
    const TimePoint now = Now();
    const auto state = _store.Update(player, [&](PlayerState& s) {
        const auto chest = ClaimGrade(s, _content.Project(), body[0]);
        if (!chest) return false;
        claimed = true;
        if (!chest->empty()) {
            s.chests.push_back(*chest);
            opened = OpenChest(s, _content.Project(), *chest, _random, now);
        }
        return true;
    });
    if (!state || !claimed) return;
    out.Send(SessionFrame(Messages::Ship, wire::Ship(state->ship, _content.Project())));
    if (opened) {
        out.Send(SessionFrame(Messages::OpenChest, wire::Chest(*opened)));
        PushMetaGains(*opened, *state, out);
    }
    PushGameProfile(*state, out);
}

void Game::HandleOpenChest(std::int64_t player, std::span<const std::uint8_t> body, Outbox& out) {
    const std::string id(body.begin(), body.end());
    std::optional<OpenedChest> opened;
    bool shipChanged = false;
    const TimePoint now = Now();
    const auto state = _store.Update(player, [&](PlayerState& s) {
        const ShipState before = s.ship;
        opened = OpenChest(s, _content.Project(), id, _random, now);
        shipChanged = !(s.ship == before);
        return opened.has_value();
    });
    if (!opened && IsSoftOfferChest(_content.Project(), id)) {
        Log::Info("server: player {} asked to open shop chest {}, which opened as it was bought", player, id);
        return;
    }
    if (!state || !opened) {
        // The client holds its screen until a chest comes: a chest it does not hold comes back empty.
        Log::Info("server: player {} asked to open a chest it does not hold", player);
        out.Send(SessionFrame(Messages::OpenChest, wire::Chest(OpenedChest{id, {}})));
        return;
    }
    out.Send(SessionFrame(Messages::OpenChest, wire::Chest(*opened)));
    PushMetaGains(*opened, *state, out);
    PushGameProfile(*state, out);
    if (shipChanged) out.Send(SessionFrame(Messages::Ship, wire::Ship(state->ship, _content.Project())));
}

void Game::HandleSocialConnect(std::int64_t player, Outbox& out) {
    std::optional<OpenedChest> opened;
    const TimePoint now = Now();
    const auto state = _store.Update(player, [&](PlayerState& s) {
        // The client may report the connection twice; the prize is given once, and the bought list says so.
        auto& bought = s.purchaseArticles;
        if (std::find(bought.begin(), bought.end(), kSocialConnectChest) != bought.end()) return false;
        bought.emplace_back(kSocialConnectChest);
        s.chests.emplace_back(kSocialConnectChest);
        opened = OpenChest(s, _content.Project(), kSocialConnectChest, _random, now);
        return true;
    });
    if (!state || !opened) return;
    out.Send(SessionFrame(Messages::OpenChest, wire::Chest(*opened)));
    PushGameProfile(*state, out);
}

std::optional<PlayerState> Game::TargetState(std::int64_t id, const PlayerState& raider) {
    if (const auto bot = FindBot(id)) {
        PlayerState target;
        target.id = bot->id;
        target.name = bot->name;
        target.avatar = bot->avatar;
        target.socialId = bot->socialId;
        target.shields = bot->shields;
        target.money = bot->money;
        target.league = bot->league;
        target.ship = BotShip(*bot, _content.Project(), raider.ship.currentRoom);
        return target;
    }
    if (id == raider.id) return std::nullopt;
    return _store.Load(id);
}

std::optional<PlayerState> Game::AnyProfile(std::int64_t id) {
    if (IsBot(id)) {
        PlayerState nobody;
        return TargetState(id, nobody);
    }
    return _store.Load(id);
}

std::optional<PlayerState> Game::RaidDefender(std::int64_t player) {
    const auto raider = _store.Load(player);
    const auto id = raider ? raider->features.value("target", std::int64_t{0}) : 0;
    if (id == 0 || id == player || IsBot(id)) return std::nullopt;
    return _store.Load(id);
}

void Game::PushTarget(PlayerState& state, Outbox& out) {
    const auto id = state.features.value("target", std::int64_t{0});
    auto target = id != 0 ? TargetState(id, state) : std::nullopt;
    if (!target) {
        std::int64_t next = 0;
        _store.Update(state.id, [&](PlayerState& s) {
            next = NextTarget(s, _random);
            return true;
        });
        state.features["target"] = next;
        target = TargetState(next, state);
    }
    if (target) out.Send(SessionFrame(Messages::Target, wire::Target(*target, IsBot(target->id), _content.Project())));
}

void Game::HandleRaid(std::int64_t player, int messageId, std::span<const std::uint8_t> body, Outbox& out) {
    std::optional<RaidOutcome> outcome;
    bool reroll = false;
    auto state = _store.Update(player, [&](PlayerState& s) {
        if (messageId == Messages::Attack) {
            if (body.size() > 1) return false;
            outcome = FinishAttack(s, body.empty() ? std::nullopt : std::optional<int>(body[0]));
        } else if (messageId == Messages::Robbery) {
            outcome = FinishRobbery(s);
        } else {
            reroll = body.size() == 1 && body[0] == 0;
            outcome = FinishEvent(s, reroll, _content.Project(), _random);
            if (reroll) tutorial::ScriptRaid(s);
        }
        if (outcome && !reroll) NextTarget(s, _random);
        if (outcome && !reroll) tutorial::AfterRaid(s, _content.Project(), RaidKind(messageId));
        if (outcome && !reroll) {
            AddTournamentCoins(s, _content.Project(), outcome->tournamentRule, outcome->tournamentCount);
        }
        return outcome.has_value();
    });
    // A re-roll that cannot be paid leaves the card as it was: the player gets it back, since the client dropped
    // it to wait for the new one.
    if (!outcome && reroll) {
        const auto now = _store.Load(player);
        const auto raid = now ? PendingRaidFromJson(now->features.value("raid", nlohmann::json())) : std::nullopt;
        if (raid && raid->kind == SlotType::Event) out.Send(SessionFrame(Messages::Event, wire::Event(*raid)));
        if (now) PushGameProfile(*now, out);
        return;
    }
    // A report without its raid (the second report of one cabin hit, a robbery told twice) pays nothing.
    if (!state || !outcome) return;
    if (messageId == Messages::Event) {
        if (reroll) {
            if (auto raid = PendingRaidFromJson(state->features.value("raid", nlohmann::json()))) {
                out.Send(SessionFrame(Messages::Event, wire::Event(*raid)));
            }
            PushGameProfile(*state, out);
            return;
        }
        if (outcome->money > 0) {
            out.Send(SessionFrame(
                kResult, wire::Result(Messages::Event, kResultCoins, {{"value", std::to_string(outcome->money)}})));
        }
        if (outcome->shipChanged) out.Send(SessionFrame(Messages::Ship, wire::Ship(state->ship, _content.Project())));
        if (outcome->raceChanged) PushRace(*state, out);
        PushGameProfile(*state, out);
        PushTarget(*state, out);
        return;
    }
    if (messageId == Messages::Attack) {
        out.Send(SessionFrame(kResult,
                              wire::Result(Messages::Attack, kResultOk, {{"piece", std::to_string(outcome->piece)}})));
    }
    PushGameProfile(*state, out);
    PushTarget(*state, out);
}

void Game::HandleRevenge(std::int64_t player, std::span<const std::uint8_t> body) {
    const auto id = ReadInt64(body);
    // Checked before the change, which holds the storage: a look-up inside it would wait on itself.
    if (!id || *id == player || (!IsBot(*id) && !_store.Load(*id))) return;
    _store.Update(player, [&](PlayerState& s) {
        s.features["target"] = *id;
        return true;
    });
}

void Game::HandleTargets(std::int64_t player, int messageId, std::span<const std::uint8_t> body, Outbox& out) {
    const auto raider = _store.Load(player);
    if (!raider) return;
    std::vector<std::pair<PlayerState, bool>> targets;
    std::int64_t pageId = 0;
    if (messageId == Messages::Targets) {
        const auto page = wire::ParsePage(body);
        if (!page) return;
        pageId = page->id;
        for (std::size_t i = 0; i < page->players.size() && i < kMaxPageItems; ++i) {
            if (auto target = TargetState(page->players[i], *raider)) {
                targets.emplace_back(std::move(*target), IsBot(page->players[i]));
            }
        }
    } else {
        const auto page = wire::ParseUniquePage(body);
        if (!page) return;
        pageId = page->id;
    }
    out.Send(SessionFrame(messageId, wire::Targets(pageId, targets, _content.Project())));
}

}  // namespace sr::server
