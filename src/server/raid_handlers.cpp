// Raids on the server: the target and its ship, the end of an attack, a robbery or an event card, revenge, and
// pages of targets.

#include <string>

#include "protocol/message_ids.h"
#include "server/game.h"
#include "server/rules/bots.h"
#include "server/rules/raids.h"
#include "server/rules/tournament.h"
#include "server/rules/tutorial.h"
#include "server/wire.h"

namespace sr::server {
namespace {

using Velmora::Protocol::Messages;
constexpr int kResultCoins = 2;  // an event card that paid coins, with their amount as "value"

// Any id other than the attack and robbery ones counts as an event, the same split that HandleRaid
// makes.
SlotType RaidKind(int messageId) {
    if (messageId == Messages::Attack) return SlotType::Attack;
    return messageId == Messages::Robbery ? SlotType::Robbery : SlotType::Event;
}

}  // namespace

// A bot is built afresh on each call and never read from the store, with a ship that depends on
// the raider's current room. The raider's own id gives none, so nobody becomes their own target.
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

// Gives the stored player behind the raider's current target. A bot, the raider itself, an unknown
// raider or a target of 0, which means none is set, has no such player.
std::optional<PlayerState> Game::RaidDefender(std::int64_t player) {
    const auto raider = _store.Load(player);
    const auto id = raider ? raider->features.value("target", std::int64_t{0}) : 0;
    if (id == 0 || id == player || IsBot(id)) return std::nullopt;
    return _store.Load(id);
}

void Game::PushTarget(PlayerState& state, Outbox& out) {
    const auto id = state.features.value("target", std::int64_t{0});
    auto target = id != 0 ? TargetState(id, state) : std::nullopt;
    // Reached when no target is set or the stored one no longer resolves, and a new one is then
    // drawn and saved.
    if (!target) {
        std::int64_t next = 0;
        _store.Update(state.id, [&](PlayerState& s) {
            next = NextTarget(s, _random);
            return true;
        });
        // The update changed the stored row, not the caller's copy, so the new target is written
        // into the copy as well.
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
            // At most one byte is accepted. An empty body passes no number on; a longer one leaves
            // the outcome unset, so nothing is saved or answered.
            if (body.size() > 1) return false;
            outcome = FinishAttack(s, body.empty() ? std::nullopt : std::optional<int>(body[0]));
        } else if (messageId == Messages::Robbery) {
            outcome = FinishRobbery(s);
        } else {
            // A single zero byte asks for another card; any other body, an empty one included,
            // finishes the card in hand.
            reroll = body.size() == 1 && body[0] == 0;
            outcome = FinishEvent(s, reroll, _content.Project(), _random);
            // Runs even if the re-roll was refused, but its changes are then discarded, as the
            // lambda returns false.
            if (reroll) tutorial::ScriptRaid(s);
        }
        // A re-roll leaves the raid open, so the steps that close one (next target, tutorial,
        // tournament coins) wait until the card is finished.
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
        // Loaded again because Update hands back its working copy even when nothing was written,
        // and that copy may hold the discarded changes from above.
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
            // The new card is read from the saved state. The target stays as it is, so only the
            // card and the profile are sent.
            if (auto raid = PendingRaidFromJson(state->features.value("raid", nlohmann::json()))) {
                out.Send(SessionFrame(Messages::Event, wire::Event(*raid)));
            }
            PushGameProfile(*state, out);
            return;
        }
        // A card that paid no coins gets no result frame; what it did shows in the ship, race and
        // profile frames below.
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
    // A robbery has no result frame here: the new profile and the next target are its whole
    // answer.
    if (messageId == Messages::Attack) {
        out.Send(SessionFrame(kResult,
                              wire::Result(Messages::Attack, kResultOk, {{"piece", std::to_string(outcome->piece)}})));
    }
    PushGameProfile(*state, out);
    PushTarget(*state, out);
}

// Stores the chosen id and sends nothing. A later PushTarget that still finds it set sends this
// target instead of drawing one. A body that does not read, the player's own id or an unknown
// player changes nothing.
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
            // Ids that resolve to nobody, the raider's own among them, are left out, so the answer
            // can hold fewer rows than were asked for.
            if (auto target = TargetState(page->players[i], *raider)) {
                targets.emplace_back(std::move(*target), IsBot(page->players[i]));
            }
        }
    } else {
        const auto page = wire::ParseUniquePage(body);
        if (!page) return;
        pageId = page->id;
    }
    // Answers under the message id of the request and with its page id; the second kind of page
    // goes out with an empty list.
    out.Send(SessionFrame(messageId, wire::Targets(pageId, targets, _content.Project())));
}

}  // namespace sr::server
