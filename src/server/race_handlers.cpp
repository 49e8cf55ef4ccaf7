#include <algorithm>

#include "base/log.h"
#include "protocol/message_ids.h"
#include "server/game.h"
#include "server/rules/bots.h"
#include "server/wire.h"

// The race's side of the game: what a player's race looks like on the wire, and the requests that move it on.
namespace sr::server {
namespace {

using Velmora::Protocol::Messages;

// A running race is pushed again after this much time even when nothing a player would notice changed, so that
// the client's own sailing between pushes never drifts far.
constexpr std::chrono::minutes kQuietPush{10};

}  // namespace

RaceShipPlayers Game::RacePlayers(const PlayerState& state, const Race& race) {
    RaceShipPlayers players;
    for (const auto& ship : race.ships) {
        if (ship.id == state.id && !ship.bot) {
            players.emplace_back(state, false);
        } else if (auto rival = TargetState(ship.id, state)) {
            rival->league = race.league;
            rival->points = rival->points > 0 ? rival->points : static_cast<int>(ship.id * 37 % 120);
            players.emplace_back(std::move(*rival), ship.bot);
        }
    }
    return players;
}

// The race as the client expects it: the participation first, then the race; a finished race the other way round,
// so that the last standings arrive before the end place, as they do when a race ends in play.
void Game::PushRace(const PlayerState& state, Outbox& out) {
    const auto race = CurrentRace(state);
    if (!race) {
        out.Send(SessionFrame(Messages::SailraceControl, wire::NoSailraceControl()));
        return;
    }
    const auto body = wire::Sailrace(*race, RacePlayers(state, *race), _content.Project(), Now());
    if (race->endPlace == 0) {
        out.Send(SessionFrame(Messages::SailraceControl, wire::SailraceControl(race->id, 0, 0)));
        out.Send(SessionFrame(Messages::Sailrace, body));
    } else {
        out.Send(SessionFrame(Messages::Sailrace, body));
        out.Send(SessionFrame(Messages::SailraceControl, wire::SailraceControl(race->id, 0, race->endPlace)));
    }
}

void Game::EnrolAndPush(std::int64_t player, Outbox& out) {
    bool enrolled = false;
    const TimePoint now = Now();
    const auto state = _store.Update(player, [&](PlayerState& s) {
        enrolled = EnrolInRace(s, _content.Project(), _random, now);
        return enrolled;
    });
    if (!state || !enrolled) return;
    out.Send(SessionFrame(Messages::Ship, wire::Ship(state->ship, _content.Project())));
    PushRace(*state, out);
}

void Game::HandleRaceJoin(std::int64_t player, Outbox& out) {
    const TimePoint now = Now();
    bool enrolled = false;
    const auto state = _store.Update(player, [&](PlayerState& s) {
        SailRace(s, _content.Project(), _random, now);
        enrolled = EnrolInRace(s, _content.Project(), _random, now);
        return true;
    });
    if (!state) return;
    if (enrolled) out.Send(SessionFrame(Messages::Ship, wire::Ship(state->ship, _content.Project())));
    PushRace(*state, out);
}

void Game::HandleRaceComplete(std::int64_t player, Outbox& out) {
    std::optional<RaceReward> reward;
    const TimePoint now = Now();
    const auto state = _store.Update(player, [&](PlayerState& s) {
        reward = CompleteRace(s, _content.Project(), _random, now);
        return reward.has_value();
    });
    if (!state || !reward) {
        Log::Info("server: player {} closed a race that is not over", player);
        return;
    }
    // The end window waits for the prize chest to close; an empty one still comes, or the flow would wait forever.
    out.Send(SessionFrame(Messages::OpenChest, wire::Chest(reward->chest.value_or(OpenedChest{}))));
    PushGameProfile(*state, out);
    out.Send(SessionFrame(Messages::Ship, wire::Ship(state->ship, _content.Project())));
}

void Game::HandleRaceLeaders(std::int64_t player, Outbox& out) {
    const auto state = _store.Load(player);
    if (!state) return;
    RaceShipPlayers players;
    if (const auto race = CurrentRace(*state)) {
        players = RacePlayers(*state, *race);
    } else {
        players.emplace_back(*state, false);
        for (const auto& bot : Bots()) {
            if (auto rival = TargetState(bot.id, *state)) {
                rival->league = state->league;
                rival->points = static_cast<int>(bot.id * 37 % 120);
                players.emplace_back(std::move(*rival), true);
            }
        }
    }
    out.Send(SessionFrame(Messages::SailraceLeaders, wire::LeaderBoard(players, player)));
}

void Game::HandleRaceHistory(std::int64_t player, std::span<const std::uint8_t> body, Outbox& out) {
    const auto id = ReadInt64(body);
    const auto state = _store.Load(player);
    if (!id || !state) return;
    const auto race = FinishedRace(*state, *id);
    if (!race) {
        Log::Info("server: player {} asked for the table of race {}, which it has not finished", player, *id);
        return;
    }
    out.Send(SessionFrame(Messages::SailraceHistory, wire::SailraceHistory(*race, RacePlayers(*state, *race))));
}

void Game::SailRaces(TimePoint now) {
    for (const auto& [player, out] : _sessions) {
        bool changed = false;
        bool due = false;
        const auto state = _store.Update(player, [&](PlayerState& s) {
            const auto before = CurrentRace(s);
            if (!before || before->endPlace != 0) return false;
            changed = SailRace(s, _content.Project(), _random, now);
            const std::int64_t last = s.features.value("racePushed", std::int64_t{0});
            due = changed || UnixMs(now) - last >= std::chrono::milliseconds(kQuietPush).count();
            if (due) s.features["racePushed"] = UnixMs(now);
            // Between pushes nothing is kept: the next tick sails the same stretch again from the stored state.
            return due;
        });
        if (!state || !due) continue;
        PushRace(*state, *out);
    }
}

bool Game::FinishRace(int place) {
    std::lock_guard lock(_mutex);
    if (!_lastJoined) return false;
    const TimePoint now = Now();
    bool done = false;
    const auto state = _store.Update(*_lastJoined, [&](PlayerState& s) {
        done = ArrangeRaceFinish(s, place, now);
        return done;
    });
    if (!state || !done) return false;
    if (auto session = _sessions.find(*_lastJoined); session != _sessions.end()) PushRace(*state, *session->second);
    return true;
}

}  // namespace sr::server
