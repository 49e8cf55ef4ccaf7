#include "platform/local/local_identity.h"

#include <stdexcept>

#include "base/clock.h"
#include "base/log.h"
#include "base/main_thread.h"
#include "base/random.h"
#include "platform/local/local_token.h"

namespace sr {
namespace {

constexpr std::size_t kUserIdBytes = 12;
constexpr std::size_t kTokenIdBytes = 8;
// A token this close to its end is renewed even without a forced refresh.
constexpr std::int64_t kRenewBefore = 300;
// The provider name of the social network's sign-in.
constexpr const char* kSocialProvider = "social";

std::string NewUserId() {
    return "local-" + ToHex(SecureRandomBytes(kUserIdBytes));
}

// Throws for a user record of the wrong shape.
IdentityUser UserOf(const Json& user) {
    if (!user.is_object() || !user.value("id", Json()).is_string()) throw std::runtime_error("a user without an id");
    IdentityUser out;
    out.userId = user.value("id", std::string());
    out.anonymous = user.value("anonymous", true);
    out.displayName = user.value("displayName", std::string());
    out.photoUrl = user.value("photoUrl", std::string());
    if (auto links = user.find("links"); links != user.end() && links->is_object()) {
        for (const auto& [provider, subject] : links->items()) out.providers.push_back(provider);
    }
    return out;
}

// Which account of its provider a credential stands for.
std::string SubjectOf(const IdentityCredential& credential) {
    if (auto payload = LocalToken::Read(credential.token)) {
        if (auto sub = payload->find("sub"); sub != payload->end() && sub->is_string() && !sub->empty()) {
            return sub->get<std::string>();
        }
    }
    return ToHex(Sha256(credential.provider + ":" + credential.token));
}

// The reason a credential cannot be used, or empty.
std::string CheckCredential(const IdentityCredential& credential) {
    if (credential.provider.empty() || credential.token.empty()) return "invalid-credential";
    if (credential.provider == "apple") {
        auto payload = LocalToken::Read(credential.token);
        if (payload && payload->contains("nonce")) {
            if (payload->value("nonce", std::string()) != ToHex(Sha256(credential.rawNonce))) {
                return "invalid-credential: the nonce does not match";
            }
        }
    }
    return {};
}

// The account of `provider` linked to the user, empty when none; tolerates a hand-edited file.
std::string LinkOf(const Json& user, const std::string& provider) {
    if (!user.is_object()) return {};
    auto links = user.find("links");
    if (links == user.end() || !links->is_object()) return {};
    auto link = links->find(provider);
    return link != links->end() && link->is_string() ? link->get<std::string>() : std::string();
}

// The name comes with the credential, or inside a stand-in's token.
void TakeProfile(Json& user, const IdentityCredential& credential) {
    std::string name = credential.displayName;
    if (auto payload = LocalToken::Read(credential.token); payload && name.empty()) {
        name = AsString(&(*payload)["name"]).value_or("");
    }
    if (user.value("displayName", std::string()).empty() && !name.empty()) user["displayName"] = name;
    if (user.value("photoUrl", std::string()).empty() && !credential.photoUrl.empty()) {
        user["photoUrl"] = credential.photoUrl;
    }
}

}  // namespace

LocalIdentity::LocalIdentity() : _state(_file.Load()) {
    if (!_state.contains("users")) _state["users"] = Json::array();
    try {
        if (!_state["users"].is_array()) throw std::runtime_error("\"users\" is not a list");
        for (const auto& user : _state["users"]) (void)UserOf(user);
        (void)_state.value("current", std::string());
    } catch (const std::exception& e) {
        _file.SetAside(e.what());
        _state = {{"users", Json::array()}};
    }
}

std::vector<std::uint8_t> LocalIdentity::Key() {
    return StateFile::Key("identity.key");
}

Json* LocalIdentity::FindUser(Json& state, std::string_view id) const {
    for (auto& user : state["users"]) {
        if (user.is_object() && user.value("id", std::string()) == id) return &user;
    }
    return nullptr;
}

std::optional<IdentityUser> LocalIdentity::CurrentUser() const {
    const auto current = _state.value("current", std::string());
    if (current.empty()) return std::nullopt;
    for (const auto& user : _state["users"]) {
        if (user.is_object() && user.value("id", std::string()) == current) return UserOf(user);
    }
    return std::nullopt;
}

void LocalIdentity::Answer(Done done, IdentityResult result) {
    MainThread::Post(_scope, [done = std::move(done), result = std::move(result)] {
        if (done) done(result);
    });
}

void LocalIdentity::Commit(Json next, Done done) {
    if (!_file.Save(next)) {
        Answer(std::move(done), {.user = std::nullopt, .error = "cannot save the identity"});
        return;
    }
    _state = std::move(next);
    Answer(std::move(done), {.user = CurrentUser(), .error = {}});
}

void LocalIdentity::SignInAnonymously(Done done) {
    // A guest who is signed in stays the same guest.
    if (auto current = CurrentUser(); current && current->anonymous) {
        return Answer(std::move(done), {.user = current, .error = {}});
    }
    Json next = _state;
    Json user = {{"id", NewUserId()}, {"anonymous", true}, {"links", Json::object()}};
    next["current"] = user["id"];
    next["users"].push_back(std::move(user));
    Commit(std::move(next), std::move(done));
}

void LocalIdentity::LinkWithCredential(const IdentityCredential& credential, Done done) {
    auto fail = [&](std::string error) { Answer(std::move(done), {.user = std::nullopt, .error = std::move(error)}); };
    if (auto bad = CheckCredential(credential); !bad.empty()) return fail(bad);
    Json next = _state;
    Json* user = FindUser(next, next.value("current", std::string()));
    if (!user) return fail("no signed-in user to link to");
    if (!LinkOf(*user, credential.provider).empty()) return fail("provider-already-linked");
    const std::string subject = SubjectOf(credential);
    for (const auto& other : next["users"]) {
        if (LinkOf(other, credential.provider) == subject) {
            return fail("credential-already-in-use");
        }
    }
    if (!(*user)["links"].is_object()) (*user)["links"] = Json::object();
    (*user)["links"][credential.provider] = subject;
    (*user)["anonymous"] = false;
    TakeProfile(*user, credential);
    Commit(std::move(next), std::move(done));
}

void LocalIdentity::SignInWithCredential(const IdentityCredential& credential, Done done) {
    if (auto bad = CheckCredential(credential); !bad.empty()) {
        return Answer(std::move(done), {.user = std::nullopt, .error = bad});
    }
    Json next = _state;
    const std::string subject = SubjectOf(credential);
    Json* found = nullptr;
    for (auto& user : next["users"]) {
        if (LinkOf(user, credential.provider) == subject) found = &user;
    }
    if (!found) {
        Json user = {{"id", NewUserId()}, {"anonymous", false}, {"links", {{credential.provider, subject}}}};
        next["users"].push_back(std::move(user));
        found = &next["users"].back();
    }
    TakeProfile(*found, credential);
    next["current"] = (*found)["id"];
    Commit(std::move(next), std::move(done));
}

void LocalIdentity::Unlink(const std::string& provider, Done done) {
    Json next = _state;
    Json* user = FindUser(next, next.value("current", std::string()));
    if (!user) return Answer(std::move(done), {.user = std::nullopt, .error = "no signed-in user"});
    if (LinkOf(*user, provider).empty()) {
        return Answer(std::move(done), {.user = std::nullopt, .error = "no-such-provider"});
    }
    (*user)["links"].erase(provider);
    Commit(std::move(next), std::move(done));
}

void LocalIdentity::FetchToken(bool forceRefresh, std::function<void(const IdentityTokenResult&)> done) {
    auto user = CurrentUser();
    IdentityTokenResult result;
    const std::int64_t now = Clock::UnixSeconds();
    if (!user) {
        result.error = "no signed-in user";
    } else if (!forceRefresh && _tokenUser == user->userId && now < _tokenExpiry - kRenewBefore) {
        result.token = _token;
    } else {
        try {
            Json payload = {{"user_id", user->userId},      {"sub", user->userId},
                            {"anonymous", user->anonymous}, {"iat", now},
                            {"exp", now + kTokenLifetime},  {"jti", ToHex(SecureRandomBytes(kTokenIdBytes))}};
            // The game server learns the player's social account from the token, as it would from a real one.
            for (const auto& record : _state["users"]) {
                if (record.is_object() && record.value("id", std::string()) == user->userId) {
                    if (const std::string social = LinkOf(record, kSocialProvider); !social.empty()) {
                        payload["social"] = social;
                    }
                }
            }
            _token = LocalToken::Make(payload, Key());
            _tokenUser = user->userId;
            _tokenExpiry = now + kTokenLifetime;
            result.token = _token;
        } catch (const std::exception& e) {
            Log::Error("identity: {}", e.what());
            result.error = e.what();
        }
    }
    MainThread::Post(_scope, [done = std::move(done), result = std::move(result)] {
        if (done) done(result);
    });
}

std::optional<std::string> LocalIdentity::VerifyToken(std::string_view token, std::span<const std::uint8_t> key,
                                                      std::int64_t nowUnixSeconds) {
    auto payload = LocalToken::Verify(token, key);
    if (!payload) return std::nullopt;
    auto exp = AsInt64(&(*payload)["exp"]);
    auto id = AsString(&(*payload)["user_id"]);
    if (!exp || !id || id->empty() || nowUnixSeconds >= *exp) return std::nullopt;
    return *id;
}

}  // namespace sr
