/*
 * Handles the client's named commands, of which only "revengeStep" does anything: it moves the
 * tutorial on in a store update, then sends the ship and the profile. An unreadable body is
 * dropped silently, an unknown command is logged.
 */
#include "base/log.h"
#include "protocol/message_ids.h"
#include "server/frames.h"
#include "server/game.h"
#include "server/rules/tutorial.h"
#include "server/wire.h"

namespace sr::server {

using Velmora::Protocol::Messages;

void Game::HandleCommand(std::int64_t player, std::span<const std::uint8_t> body, Outbox& out) {
    const auto command = wire::ParseCommand(body);
    if (!command) return;
    if (command->id != "revengeStep") {
        Log::Info("server: player {} sent the command \"{}\", which this server does not know", player, command->id);
        return;
    }
    bool changed = false;
    const auto state = _store.Update(player, [&](PlayerState& s) {
        changed = tutorial::RevengeStep(s, _content.Project());
        return changed;
    });
    // A step that changed nothing gets no answer.
    if (!state || !changed) return;
    out.Send(SessionFrame(Messages::Ship, wire::Ship(state->ship, _content.Project())));
    PushGameProfile(*state, out);
}

}  // namespace sr::server
