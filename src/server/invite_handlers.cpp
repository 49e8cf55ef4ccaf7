// The game server's side of invites: a new player names the friend who invited them, the friend hears of it, and
// claims a reward chest for each friend who joined.

#include <fmt/format.h>

#include "base/log.h"
#include "base/text.h"
#include "protocol/message_ids.h"
#include "server/frames.h"
#include "server/game.h"
#include "server/rules/chests.h"
#include "server/rules/invites.h"
#include "server/rules/profiles.h"
#include "server/wire.h"

namespace sr::server {
namespace {

using Velmora::Protocol::Messages;
constexpr const char* kInviteChest = "Chest.InviteFriends";
constexpr std::size_t kMaxFriendName = 64;

}  // namespace

void Game::HandleInviteAccept(std::int64_t player, std::span<const std::uint8_t> body) {
    const auto inviter = ReadInt64(body);
    if (!inviter || !_store.Load(*inviter)) {
        Log::Info("server: player {} named an inviter who does not exist", player);
        return;
    }
    // Only the first invite a player accepts counts, so an inviter is never told of one friend twice.
    bool accepted = false;
    _store.Update(player, [&](PlayerState& s) { return accepted = AcceptInvite(s, *inviter); });
    if (!accepted) return;
    bool added = false;
    const auto state = _store.Update(*inviter, [&](PlayerState& s) { return added = AddJoinedFriend(s, player); });
    if (!state || !added) return;
    // An inviter in play hears at once; one who is away hears at the next login.
    if (const auto it = _sessions.find(*inviter); it != _sessions.end()) {
        it->second->Send(SessionFrame(Messages::InviteFriends, wire::InviteFriends(JoinedFriends(*state))));
    }
}

void Game::HandleInviteActivate(std::int64_t player, std::span<const std::uint8_t> body, Outbox& out) {
    const auto joined = ReadInt64(body);
    if (!joined) return;
    std::optional<OpenedChest> opened;
    const TimePoint now = Now();
    const auto state = _store.Update(player, [&](PlayerState& s) {
        if (!ClaimJoinedFriend(s, *joined)) return false;
        s.chests.emplace_back(kInviteChest);
        opened = OpenChest(s, _content.Project(), kInviteChest, _random, now);
        return true;
    });
    if (!state || !opened) {
        Log::Info("server: player {} claimed a friend {} who is not theirs to claim", player, *joined);
        return;
    }
    // The client opens no invite chest itself: the opened chest comes unasked. The shortened list waits for the
    // next login, since a new list would restart the friend queue the player is going through.
    out.Send(SessionFrame(Messages::OpenChest, wire::Chest(*opened)));
    PushGameProfile(*state, out);
}

bool Game::FriendJoins(const std::string& name) {
    std::lock_guard lock(_mutex);
    if (!_lastJoined || name.empty()) return false;
    const TimePoint now = Now();
    std::string identity;
    for (int n = 1; identity.empty() || _store.FindByIdentity(identity); ++n) {
        identity = fmt::format("invited:{}:{}", *_lastJoined, n);
    }
    const std::int64_t joined =
        _store.Create(identity, [&](std::int64_t) { return NewPlayer(_options.profile, _content.Project(), now); });
    _store.Update(joined, [&](PlayerState& s) {
        s.name = Utf8Prefix(name, kMaxFriendName);
        return true;
    });
    const Bytes inviter = Int64Body(*_lastJoined);
    HandleInviteAccept(joined, inviter);
    return true;
}

}  // namespace sr::server
