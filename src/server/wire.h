#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "server/frames.h"
#include "server/rules/energy.h"
#include "server/rules/player_state.h"

namespace sr::server {

/// The message bodies the server reads and writes, kept in one place so that the rules and the sessions deal in
/// player states and plain values. A body that does not decode gives none.
namespace wire {

struct StorageData {
    std::string key;
    std::string value;
};

struct ChangeProfile {
    std::string avatar;  // empty: unchanged
    std::string name;    // empty: unchanged
    bool fbLogout = false;
};

using ResultParams = std::vector<std::pair<std::string, std::string>>;

Bytes GameProfile(const PlayerState& state, const EnergyRefill& refill, TimePoint now);
Bytes Profile(const PlayerState& state);
Bytes Storage(const StorageData& data);
Bytes PushSettings(const std::vector<std::string>& disabled);
Bytes InviteFriends(const std::vector<std::int64_t>& friends);
Bytes Result(int request, int code, const ResultParams& params = {});

std::optional<StorageData> ParseStorage(std::span<const std::uint8_t> body);
std::optional<std::vector<std::string>> ParsePushSettings(std::span<const std::uint8_t> body);
std::optional<ChangeProfile> ParseChangeProfile(std::span<const std::uint8_t> body);

}  // namespace wire
}  // namespace sr::server
