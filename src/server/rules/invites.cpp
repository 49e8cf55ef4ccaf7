/*
 * Holds both ends of an invite in the features of two player states: the invited player's record
 * of who invited them, and the inviter's list of friends not yet claimed. AcceptInvite guards the
 * first, while AddJoinedFriend and ClaimJoinedFriend rewrite the second from what JoinedFriends
 * reads.
 */
#include "server/rules/invites.h"

#include <algorithm>

namespace sr::server {
namespace {

constexpr const char* kInvitedBy = "invitedBy";
constexpr const char* kJoinedFriends = "joinedFriends";
// More unclaimed friends than anyone invites; keeps a row and the pushed list small.
constexpr std::size_t kMaxJoinedFriends = 200;

}  // namespace

std::vector<std::int64_t> JoinedFriends(const PlayerState& inviter) {
    std::vector<std::int64_t> ids;
    const auto it = inviter.features.find(kJoinedFriends);
    if (it == inviter.features.end() || !it->is_array()) return ids;
    for (const auto& id : *it) {
        if (id.is_number_integer()) ids.push_back(id.get<std::int64_t>());
    }
    return ids;
}

bool AcceptInvite(PlayerState& invited, std::int64_t inviter) {
    // The stored key is never removed here, so a later invite from anyone is refused.
    if (inviter <= 0 || inviter == invited.id || invited.features.contains(kInvitedBy)) return false;
    invited.features[kInvitedBy] = inviter;
    return true;
}

bool AddJoinedFriend(PlayerState& inviter, std::int64_t joined) {
    auto ids = JoinedFriends(inviter);
    // Only unclaimed friends are compared, so a claimed id would be accepted again; the lasting
    // mark is the one AcceptInvite sets on the invited player.
    if (joined == inviter.id || ids.size() >= kMaxJoinedFriends ||
        std::find(ids.begin(), ids.end(), joined) != ids.end()) {
        return false;
    }
    ids.push_back(joined);
    inviter.features[kJoinedFriends] = ids;
    return true;
}

bool ClaimJoinedFriend(PlayerState& inviter, std::int64_t joined) {
    auto ids = JoinedFriends(inviter);
    const auto it = std::find(ids.begin(), ids.end(), joined);
    if (it == ids.end()) return false;
    ids.erase(it);
    inviter.features[kJoinedFriends] = ids;
    return true;
}

}  // namespace sr::server
