#include "server/game.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/clock.h"
#include "base/log.h"
#include "server/rules/profiles.h"
#include "server/wire.h"

namespace sr::server {
namespace {

// Message ids of the library and of the game, as the client numbers them.
constexpr int kCompleteJoin = 6;
constexpr int kGetData = 14;
constexpr int kSetData = 15;
constexpr int kDeviceId = 26;
constexpr int kPushSettings = 27;
constexpr int kResult = 1;
constexpr int kGameProfile = 8193;
constexpr int kProfile = 8194;
constexpr int kChangeProfile = 8195;
constexpr int kSpin = 8200;
constexpr int kAcquire = 8201;
constexpr int kContactUs = 8272;
constexpr int kInviteFriends = 8274;
constexpr int kInviteAccept = 8275;

constexpr const char* kPrefsKey = "prefs";
constexpr std::size_t kMaxPrefsBytes = 256 * 1024;
constexpr std::size_t kMaxNameBytes = 64;
constexpr std::size_t kMaxAvatarBytes = 512;
constexpr std::size_t kMaxStoredNotes = 20;
constexpr int kResultOk = 0;
constexpr int kResultFail = 1;

std::string Base64UrlDecode(std::string_view text) {
    std::string out;
    int bits = 0;
    unsigned value = 0;
    for (char c : text) {
        int digit;
        if (c >= 'A' && c <= 'Z')
            digit = c - 'A';
        else if (c >= 'a' && c <= 'z')
            digit = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            digit = c - '0' + 52;
        else if (c == '-' || c == '+')
            digit = 62;
        else if (c == '_' || c == '/')
            digit = 63;
        else if (c == '=')
            break;
        else
            return {};
        value = (value << 6) | static_cast<unsigned>(digit);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((value >> bits) & 0xFF);
        }
    }
    return out;
}

// The identity service's token names its user. A token in the web-token shape carries the user in its payload
// ("user_id" or "sub"); any other text is taken as the user's own name for itself.
std::string IdentityOf(const std::string& accessToken) {
    const auto first = accessToken.find('.');
    const auto second = first == std::string::npos ? std::string::npos : accessToken.find('.', first + 1);
    if (second == std::string::npos) return accessToken;
    const auto payload =
        nlohmann::json::parse(Base64UrlDecode(accessToken.substr(first + 1, second - first - 1)), nullptr, false);
    if (!payload.is_object()) return {};
    for (const char* key : {"user_id", "sub"}) {
        if (auto it = payload.find(key); it != payload.end() && it->is_string() && !it->get<std::string>().empty()) {
            return it->get<std::string>();
        }
    }
    return {};
}

std::string Hex(std::span<const std::uint8_t> body) {
    std::string hex;
    for (auto b : body) hex += fmt::format("{:02x}", b);
    return hex;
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
    _store.Update(*id, [&](PlayerState& state) {
        if (!state.name.empty() || displayName.empty()) return false;
        state.name = displayName.substr(0, kMaxNameBytes);
        return true;
    });
    return _signer.Sign(*id, now);
}

std::optional<nlohmann::json> Game::PublicProfile(std::int64_t id) {
    const auto state = _store.Load(id);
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
    out.Send(SessionFrame(kGameProfile, wire::GameProfile(state, _refill, Now())));
}

void Game::Join(std::int64_t player, Outbox& out) {
    std::lock_guard lock(_mutex);
    if (auto old = _sessions.find(player); old != _sessions.end() && old->second != &out) {
        // The newer login wins; the old socket ends without a word, as the client expects of a replaced connection.
        old->second->Close();
    }
    _sessions[player] = &out;

    const TimePoint now = Now();
    const auto state = _store.Update(player, [&](PlayerState& s) {
        CatchUpEnergy(s, _refill, now);
        s.seenAt = now;
        // The own profile must differ from the last session's, or the client's login waits on an unchanged value.
        s.lastTimeMs = std::max(UnixMs(now), s.lastTimeMs + 1);
        return true;
    });
    if (!state) {
        out.Close();
        return;
    }
    PushGameProfile(*state, out);
    out.Send(SessionFrame(kPushSettings, wire::PushSettings(state->pushDisabled)));
    out.Send(SessionFrame(kInviteFriends, wire::InviteFriends({})));
    out.Send(SessionFrame(kCompleteJoin));
    out.Send(SessionFrame(kProfile, wire::Profile(*state)));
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
    }
}

void Game::Handle(std::int64_t player, int messageId, std::span<const std::uint8_t> body, Outbox& out) {
    std::lock_guard lock(_mutex);
    switch (messageId) {
        case kCompleteJoin: return;  // the client's echo of the join needs no answer
        case kSetData:
        case kPushSettings:
        case kDeviceId:
        case kContactUs:
        case kInviteAccept: return Store(player, messageId, body);
        case kProfile: return HandleProfileRequest(player, body, out);
        case kChangeProfile: return HandleChangeProfile(player, body, out);
        case kSpin: return HandleSpin(player, body, out);
        case kAcquire: return HandleAcquire(player, out);
        default: Log::Info("server: player {} sent message {}, which this server does not handle", player, messageId);
    }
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
            case kPushSettings: {
                const auto disabled = wire::ParsePushSettings(body);
                if (!disabled) return false;
                s.pushDisabled = *disabled;
                return true;
            }
            case kDeviceId: s.features["deviceId"] = Hex(body); return true;
            case kContactUs: AppendNote(s.features["contactUs"], std::string(body.begin(), body.end())); return true;
            case kInviteAccept: {
                const auto inviter = ReadInt64(body);
                if (!inviter || *inviter == player || s.features.contains("invitedBy")) return false;
                s.features["invitedBy"] = *inviter;
                return true;
            }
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
    const auto state = _store.Load(id);
    if (!state) {
        Log::Info("server: player {} asked for the profile of unknown player {}", player, id);
        return;
    }
    out.Send(SessionFrame(kProfile, wire::Profile(*state)));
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
    out.Send(SessionFrame(kResult, wire::Result(kChangeProfile, valid ? kResultOk : kResultFail)));
    if (!state) state = _store.Load(player);
    if (state) out.Send(SessionFrame(kProfile, wire::Profile(*state)));
}

void Game::HandleSpin(std::int64_t player, std::span<const std::uint8_t> body, Outbox& out) {
    const auto bet = ReadByte(body);
    std::optional<int> index;
    const TimePoint now = Now();
    const auto state = _store.Update(player, [&](PlayerState& s) {
        CatchUpEnergy(s, _refill, now);
        if (bet) index = Spin(s, _content.Project(), _drops, *bet, _random, now);
        return true;
    });
    if (!state) return;
    if (index) {
        out.Send(SessionFrame(kSpin, Int32Body(*index)));
    } else {
        Log::Info("server: player {} spin refused (bet {}, energy {})", player, bet ? int{*bet} : -1, state->energy);
    }
    PushGameProfile(*state, out);
}

void Game::HandleAcquire(std::int64_t player, Outbox& out) {
    std::optional<Claim> claim;
    const TimePoint now = Now();
    const auto state = _store.Update(player, [&](PlayerState& s) {
        claim = AcquireSpin(s, _drops, now);
        return claim.has_value();
    });
    if (!state || !claim) return;
    PushGameProfile(*state, out);
}

}  // namespace sr::server
