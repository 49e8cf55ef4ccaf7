#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "protocol/message_ids.h"
#include "server/frames.h"
#include "server/rules/chests.h"
#include "server/rules/energy.h"
#include "server/rules/player_state.h"
#include "server/rules/race.h"
#include "server/rules/raids.h"
#include "server/rules/wheel.h"

namespace sr::server {

/// The core message that answers a request with a code, and the two codes every handler gives.
constexpr int kResult = Corvex::Messages::Result;
constexpr int kResultOk = 0;
constexpr int kResultFail = 1;
/// The core messages that carry a player's stored client data.
constexpr int kGetData = Corvex::Messages::GetData;
constexpr int kSetData = Corvex::Messages::SetData;
/// The most players one page request is answered for.
constexpr std::size_t kMaxPageItems = 200;

/// The message bodies the server reads and writes, kept in one place so that the rules and the sessions deal in
/// player states and plain values, and the generated message classes stay behind one file. A body that does not
/// decode (bad encoding, text that is not UTF-8) gives none.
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

struct Page {
    std::int64_t id = 0;
    std::vector<std::int64_t> players;
};

struct UniquePage {
    std::int64_t id = 0;
    std::vector<std::string> socialIds;
};

struct Purchase {
    std::string offerId;
    std::string transactionId;
};

struct Command {
    std::string id;
    std::int32_t value = 0;
    std::int64_t target = 0;
};

using ResultParams = std::vector<std::pair<std::string, std::string>>;

/// The player's own state; `completeOffers` are the limited offers the player has used up.
Bytes GameProfile(const PlayerState& state, TimePoint now, const std::vector<std::string>& completeOffers = {});
Bytes Profile(const PlayerState& state);
/// Coins a rival robbed from the player.
Bytes Grab(std::int64_t robber, std::int64_t money);
Bytes ProfilePage(std::int64_t pageId, const std::vector<PlayerState>& players);
/// The home ship, with the engine and the wall always present and nothing built as level -1.
Bytes Ship(const ShipState& ship, const nlohmann::ordered_json& project);
/// The session's other state, as a player without it has it: no race, no quests or cards, the wheel and the
/// videos off, no pets.
/// A raid target: the player's public profile (its `ship` is the one shown) and whether it is a bot.
Bytes Target(const PlayerState& target, bool bot, const nlohmann::ordered_json& project);
Bytes Targets(std::int64_t pageId, const std::vector<std::pair<PlayerState, bool>>& targets,
              const nlohmann::ordered_json& project);
Bytes Attack(const PendingRaid& raid);
Bytes Robbery(const PendingRaid& raid);
Bytes Event(const PendingRaid& raid);
Bytes Chest(const OpenedChest& chest);
/// The crew's gift on offer, as one item.
Bytes InteractivePrize(const ChestItem& item);
Bytes NoSailraceControl();
/// A race's players as the client shows them: each ship's player with its ship, and whether it is a bot.
using RacePlayers = std::vector<std::pair<PlayerState, bool>>;
/// The race with its eight ships in the stored order, each with its place; `stageOver` counts from `now`.
Bytes Sailrace(const Race& race, const RacePlayers& players, const nlohmann::ordered_json& project, TimePoint now);
Bytes SailraceControl(std::int64_t id, std::int64_t startedMs, int endPlace);
/// A finished race's table: its players in their final order.
Bytes SailraceHistory(const Race& race, const RacePlayers& players);
/// The league's table: the players by race score, the best first, and where the owner stands in it.
Bytes LeaderBoard(const RacePlayers& players, std::int64_t owner);
/// A tournament's standings: each player's profile with its coins, in rank order.
Bytes Tournament(const std::vector<std::pair<PlayerState, std::int64_t>>& rows);
Bytes NoQuests();
Bytes NoCollections();
Bytes NoBonusWheel();
Bytes BonusWheel(const WheelControl& control);
Bytes NoAds();
/// What a rewarded video gives now.
Bytes Ads(std::int64_t money, int energy);
Bytes NoPets();
Bytes Storage(const StorageData& data);
Bytes PushSettings(const std::vector<std::string>& disabled);
Bytes InviteFriends(const std::vector<std::int64_t>& friends);
Bytes Result(int request, int code, const ResultParams& params = {});

std::optional<StorageData> ParseStorage(std::span<const std::uint8_t> body);
std::optional<std::vector<std::string>> ParsePushSettings(std::span<const std::uint8_t> body);
std::optional<ChangeProfile> ParseChangeProfile(std::span<const std::uint8_t> body);
std::optional<Page> ParsePage(std::span<const std::uint8_t> body);
std::optional<UniquePage> ParseUniquePage(std::span<const std::uint8_t> body);
std::optional<Purchase> ParsePurchase(std::span<const std::uint8_t> body);
std::optional<Command> ParseCommand(std::span<const std::uint8_t> body);

}  // namespace wire
}  // namespace sr::server
