#pragma once

#include <cstdint>
#include <vector>

#include "server/rules/player_state.h"

namespace sr::server {

/// Invites between players: a new player who opened a friend's invite names that friend once; the friend then
/// holds the new player among the joined friends until the reward for them is claimed.

/// The friends who joined through the player's invite and whose reward is still to claim, oldest first.
std::vector<std::int64_t> JoinedFriends(const PlayerState& inviter);
/// Records who invited the player. A player is invited once, never by themselves; returns whether it was recorded.
bool AcceptInvite(PlayerState& invited, std::int64_t inviter);
/// Adds a friend who joined through the inviter's invite; a friend already listed is not listed twice.
bool AddJoinedFriend(PlayerState& inviter, std::int64_t joined);
/// Takes a joined friend off the list, as their reward is claimed; false when they were not on it, so a reward is
/// paid once for each friend.
bool ClaimJoinedFriend(PlayerState& inviter, std::int64_t joined);

}  // namespace sr::server
