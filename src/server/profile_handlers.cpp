// The player's identity and profile on the server: the sign-in exchange, the public profile, profile requests
// and pages, a changed name or avatar, and the client data the server keeps (preferences, push settings, the
// device's id, messages to the makers).

#include <fmt/format.h>

#include "base/json.h"
#include "base/log.h"
#include "protocol/message_ids.h"
#include "server/game.h"
#include "server/rules/bots.h"
#include "server/rules/profiles.h"
#include "server/wire.h"

namespace sr::server {
namespace {

using Velmora::Protocol::Messages;

constexpr const char* kPrefsKey = "prefs";
constexpr std::size_t kMaxPrefsBytes = std::size_t{256} * 1024;
constexpr std::size_t kMaxNameBytes = 64;
constexpr std::size_t kMaxAvatarBytes = 512;
constexpr std::size_t kMaxStoredNotes = 20;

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

std::optional<PlayerState> Game::AnyProfile(std::int64_t id) {
    if (IsBot(id)) {
        PlayerState nobody;
        return TargetState(id, nobody);
    }
    return _store.Load(id);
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

void Game::PushPrefs(const PlayerState& state, Outbox& out) {
    out.Send(SessionFrame(kGetData, wire::Storage({kPrefsKey, state.prefs})));
}

}  // namespace sr::server
