#include "base/log.h"
#include "protocol/message_ids.h"
#include "server/game.h"
#include "server/rules/bots.h"
#include "server/rules/tournament.h"
#include "server/wire.h"

// The tournament's side of the game: its standings, the claim of a reached step, and its end with time.
namespace sr::server {

using Velmora::Protocol::Messages;

void Game::HandleTournamentLeaders(std::int64_t player, Outbox& out) {
    const auto state = _store.Load(player);
    if (!state) return;
    std::vector<std::pair<PlayerState, std::int64_t>> rows;
    for (const auto& standing : TournamentStandings(*state, Now())) {
        if (standing.id == player) {
            rows.emplace_back(*state, standing.coins);
        } else if (auto rival = TargetState(standing.id, *state)) {
            rows.emplace_back(std::move(*rival), standing.coins);
        }
    }
    out.Send(SessionFrame(Messages::Tournament, wire::Tournament(rows)));
}

void Game::HandleTournamentStep(std::int64_t player, Outbox& out) {
    std::optional<OpenedChest> opened;
    const TimePoint now = Now();
    bool paid = false;
    const auto state = _store.Update(player, [&](PlayerState& s) {
        const auto chest = ClaimTournamentStep(s, _content.Project());
        if (chest && !chest->empty()) opened = OpenChest(s, _content.Project(), *chest, _random, now);
        paid = chest.has_value();
        return paid;
    });
    if (!state || !paid) {
        Log::Info("server: player {} claimed a tournament step it has not reached", player);
        return;
    }
    // The client claims again while its profile still shows the step unpaid, so the profile goes out with the chest,
    // long before the chest screen closes. A step without a chest still moves on, or the spins would wait for it.
    if (opened) {
        out.Send(SessionFrame(Messages::OpenChest, wire::Chest(*opened)));
        PushMetaGains(*opened, *state, out);
    }
    PushGameProfile(*state, out);
}

void Game::SailTournaments(TimePoint now) {
    for (const auto& [player, out] : _sessions) {
        bool changed = false;
        const auto state = _store.Update(player, [&](PlayerState& s) {
            changed = UpdateTournament(s, _content.Project(), now);
            return changed;
        });
        if (state && changed) PushGameProfile(*state, *out);
    }
}

bool Game::FinishTournament(int place) {
    std::lock_guard lock(_mutex);
    if (!_lastJoined) return false;
    const TimePoint now = Now();
    bool done = false;
    const auto state = _store.Update(*_lastJoined, [&](PlayerState& s) {
        done = EndTournament(s, _content.Project(), place, _random, now);
        return done;
    });
    if (!state || !done) return false;
    if (auto session = _sessions.find(*_lastJoined); session != _sessions.end()) {
        PushGameProfile(*state, *session->second);
    }
    return true;
}

}  // namespace sr::server
