/*
 * Sends a player's quests and settles claims on them. A claim is decided inside one store update,
 * where the quest is claimed, its chest opened and a running mania's prize added; the frames go
 * out after that update returns, built from the state it gives back. The quest frame also carries
 * the running reward mania, so a change of mania reaches the sessions by sending them their quests
 * again.
 */
#include <string>

#include "base/log.h"
#include "protocol/message_ids.h"
#include "protocol/message_ops.h"
#include "protocol/sailrace.pb.h"
#include "server/game.h"
#include "server/rules/chests.h"
#include "server/rules/quests.h"
#include "server/wire.h"

namespace sr::server {

namespace {

using Velmora::Protocol::Messages;

Bytes QuestsBody(const PlayerState& state, const nlohmann::ordered_json& project, TimePoint now) {
    const QuestView view = ViewQuests(state, now);
    sailrace::Quests out;
    for (const auto& item : view.items) {
        auto* quest = out.add_items();
        quest->set_id(item.id);
        quest->set_value(item.value);
        quest->set_complete(item.complete);
    }
    for (const auto& group : view.groups) {
        auto* added = out.add_groups();
        added->set_id(group.id);
        added->set_ended(group.endsInMs);
    }
    // Set only while a mania is active, so a body without these fields stands for none running.
    if (const auto mania = ActiveRewardMania(project, now)) {
        out.set_rewardmania(mania->id);
        out.set_rewardmaniatime(mania->endsInMs);
    }
    const std::string bytes = out.SerializeAsString();
    return Bytes(bytes.begin(), bytes.end());
}

}  // namespace

// What a claim's spin counts for, by the slot type of the claimed line.
const char* Game::QuestMetric(int slotType) {
    // Types 0 and 8 share one metric. A type without one, such as 1 or 7, gives null, so a caller
    // must check before using the result as text.
    switch (slotType) {
        case 0:
        case 8: return "Money";
        case 2: return "Shield";
        case 3: return "Robbery";
        case 4: return "Attack";
        case 5: return "Fuel";
        case 6: return "Event";
        default: return nullptr;
    }
}

void Game::PushQuests(const PlayerState& state, Outbox& out) {
    out.Send(SessionFrame(Messages::Quests, QuestsBody(state, _content.Project(), Now())));
}

void Game::WatchRewardMania(TimePoint now) {
    const auto mania = ActiveRewardMania(_content.Project(), now);
    const std::string running = mania ? mania->id : std::string();
    // An empty id stands for no mania, so the end of one counts as a change and is pushed too,
    // while a call that finds the same id stops here.
    if (running == _rewardMania) return;
    _rewardMania = running;
    // A player who joined during the mania heard of it at login; the others hear of it now.
    for (const auto& [player, out] : _sessions) {
        if (const auto state = _store.Load(player)) PushQuests(*state, *out);
    }
}

void Game::HandleQuestComplete(std::int64_t player, std::span<const std::uint8_t> body, Outbox& out) {
    const std::string id(body.begin(), body.end());
    std::optional<QuestClaim> claim;
    std::optional<OpenedChest> opened;
    const TimePoint now = Now();
    const auto state = _store.Update(player, [&](PlayerState& s) {
        // When the claim is refused, returning false leaves the stored row alone, so whatever this
        // first call changed is dropped with it.
        EnsureQuests(s, _content.Project(), now);
        claim = ClaimQuest(s, _content.Project(), id);
        if (!claim) return false;
        EnsureQuests(s, _content.Project(), now);
        if (!claim->chest.empty()) opened = OpenChest(s, _content.Project(), claim->chest, _random, now);
        // A running reward mania lays its prize into the same chest, so that one screen shows it all.
        const auto mania = ActiveRewardMania(_content.Project(), now);
        if (mania && !mania->chest.empty() && IsMainQuest(_content.Project(), id)) {
            s.chests.push_back(mania->chest);
            if (auto extra = OpenChest(s, _content.Project(), mania->chest, _random, now)) {
                // A quest without a chest of its own gets an empty one under the mania chest's id
                // to hold the prize. Otherwise the quest chest keeps its id and grows: 2 items
                // plus 3 from the mania go out as one chest of 5.
                if (!opened) opened = OpenedChest{extra->id, {}};
                opened->items.insert(opened->items.end(), extra->items.begin(), extra->items.end());
            }
        }
        return true;
    });
    if (!state || !claim) {
        Log::Info("server: player {} claimed quest \"{}\", which is not open or not reached", player, id);
        out.Send(SessionFrame(kResult, wire::Result(Messages::QuestComplete, kResultFail, {{"id", id}})));
        return;
    }
    // The new quest state and the answer come before the chest, so the chest closes on the next quest.
    PushQuests(*state, out);
    wire::ResultParams params{{"id", id}};
    if (opened) params.emplace_back("chest", opened->id);
    out.Send(SessionFrame(kResult, wire::Result(Messages::QuestComplete, kResultOk, params)));
    if (opened) {
        out.Send(SessionFrame(Messages::OpenChest, wire::Chest(*opened)));
        PushMetaGains(*opened, *state, out);
    }
    PushGameProfile(*state, out);
}

}  // namespace sr::server
