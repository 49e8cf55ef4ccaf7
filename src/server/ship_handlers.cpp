// The ship on the server: building its engine, wall and pieces, and the prize of a completed grade.

#include <string>

#include "protocol/message_ids.h"
#include "server/game.h"
#include "server/rules/chests.h"
#include "server/rules/tournament.h"
#include "server/rules/tutorial.h"
#include "server/rules/upgrades.h"
#include "server/wire.h"

namespace sr::server {
namespace {

using Velmora::Protocol::Messages;

}  // namespace

void Game::HandleUpgrade(std::int64_t player, int messageId, std::span<const std::uint8_t> body, Outbox& out) {
    UpgradeKind kind = UpgradeKind::Engine;
    int piece = 0;
    wire::ResultParams params;
    if (messageId == Messages::UpgradeRoom) {
        const auto index = ReadInt32(body);
        if (!index) return;
        kind = UpgradeKind::Piece;
        piece = *index;
        params.emplace_back("id", std::to_string(piece));
    } else if (!body.empty()) {
        return;
    } else {
        kind = messageId == Messages::UpgradeWall ? UpgradeKind::Wall : UpgradeKind::Engine;
    }
    UpgradeOutcome outcome;
    bool raceTutorial = false;
    const auto state = _store.Update(player, [&](PlayerState& s) {
        outcome = Upgrade(s, _content.Project(), kind, piece);
        if (outcome.done) raceTutorial = tutorial::AfterUpgrade(s, _content.Project(), kind == UpgradeKind::Engine);
        if (outcome.done) AddTournamentCoins(s, _content.Project(), "Build", 1);
        return outcome.done;
    });
    if (!state) return;
    // The result comes before the ship: the client shows the level it holds plus one until the ship arrives.
    out.Send(SessionFrame(kResult, wire::Result(messageId, outcome.done ? kResultOk : kResultFail, params)));
    if (outcome.completedRoom) {
        const auto room = static_cast<std::uint8_t>(*outcome.completedRoom);
        out.Send(SessionFrame(Messages::CompleteRoom, std::span(&room, 1)));
    }
    if (outcome.done) out.Send(SessionFrame(Messages::Ship, wire::Ship(state->ship, _content.Project())));
    PushGameProfile(*state, out);
    // The tutorial's race begins with the race tutorial, not with the room that unlocks it.
    if ((outcome.completedRoom && !state->inTutorial) || raceTutorial) EnrolAndPush(player, out);
}

void Game::HandleGrade(std::int64_t player, std::span<const std::uint8_t> body, Outbox& out) {
    // The request without a piece has no meaning of its own.
    if (body.size() != 1) return;
    std::optional<OpenedChest> opened;
    bool claimed = false;
    const TimePoint now = Now();
    const auto state = _store.Update(player, [&](PlayerState& s) {
        const auto chest = ClaimGrade(s, _content.Project(), body[0]);
        if (!chest) return false;
        claimed = true;
        if (!chest->empty()) {
            s.chests.push_back(*chest);
            opened = OpenChest(s, _content.Project(), *chest, _random, now);
        }
        return true;
    });
    if (!state || !claimed) return;
    out.Send(SessionFrame(Messages::Ship, wire::Ship(state->ship, _content.Project())));
    if (opened) {
        out.Send(SessionFrame(Messages::OpenChest, wire::Chest(*opened)));
        PushMetaGains(*opened, *state, out);
    }
    PushGameProfile(*state, out);
}

}  // namespace sr::server
