// What a test driver arranges on the server (the next spin, coins, energy, a raid on the player, a raw message)
// and the development cheats, which a server without `dev` refuses.

#include <algorithm>

#include <fmt/format.h>

#include "base/log.h"
#include "protocol/message_ids.h"
#include "server/game.h"
#include "server/rules/bots.h"
#include "server/rules/raided.h"
#include "server/rules/raids.h"
#include "server/rules/tutorial.h"
#include "server/wire.h"

namespace sr::server {
namespace {

using Velmora::Protocol::Messages;

}  // namespace

// Only the range is checked: with 10 rows, 0 to 9 are accepted, while -1 and 10 return false and
// leave an earlier choice in place. The sign test comes first because the cast would turn a
// negative index into a huge unsigned one.
bool Game::SetNextSpin(int index) {
    std::lock_guard lock(_mutex);
    if (index < 0 || static_cast<std::size_t>(index) >= _drops.Size()) return false;
    _nextSpin = index;
    return true;
}

// A negative amount is stored as 0, so -5 empties the purse instead of failing. Locking, storing
// and pushing are left to Arrange.
bool Game::SetCoins(std::int64_t coins) {
    return Arrange([coins](PlayerState& s) { s.money = std::max<std::int64_t>(0, coins); });
}

bool Game::SetEnergy(int energy) {
    const TimePoint now = Now();
    return Arrange([energy, now](PlayerState& s) {
        s.energy = std::max(0, energy);
        // Energy may exceed the limit. With a limit of 50, setting 60 keeps 60 and restarts the
        // refill time, while setting 20 leaves refillStart as it was.
        if (s.energy >= s.energyLimit) s.refillStart = now;
    });
}

// The result tells whether the raid was stored, not whether anyone heard of it: a player whose
// session has ended is still raided, and true comes back without a push. The lock also covers the
// draws from the shared random generator.
bool Game::RaidPlayer(bool robbery) {
    std::lock_guard lock(_mutex);
    if (!_lastJoined || Bots().empty()) return false;
    const std::int64_t raider = Bots()[Random::Below(_random, Bots().size())].id;
    const TimePoint now = Now();
    SufferedRaid raid;
    const auto state = _store.Update(*_lastJoined, [&](PlayerState& s) {
        raid = robbery ? SufferRobbery(s, raider, now) : SufferAttack(s, raider, _random, now);
        return true;
    });
    if (!state) return false;
    const auto session = _sessions.find(*_lastJoined);
    if (session == _sessions.end()) return true;
    Outbox& out = *session->second;
    if (robbery) out.Send(SessionFrame(Messages::Grab, wire::Grab(raider, raid.news.value)));
    // An attack that left the ship unchanged sends no ship, only the profile.
    if (raid.shipChanged) out.Send(SessionFrame(Messages::Ship, wire::Ship(state->ship, _content.Project())));
    PushGameProfile(*state, out);
    return true;
}

std::optional<PlayerState> Game::InPlay() {
    std::lock_guard lock(_mutex);
    if (!_lastJoined) return std::nullopt;
    const TimePoint now = Now();
    return _store.Update(*_lastJoined, [&](PlayerState& s) { return CatchUpEnergy(s, _refill, now); });
}

// The body goes out unchecked, but the id must still fit 16 bits, or SessionFrame throws
// std::out_of_range.
bool Game::SendAsIs(int messageId, std::span<const std::uint8_t> body) {
    std::lock_guard lock(_mutex);
    if (!_lastJoined) return false;
    const auto session = _sessions.find(*_lastJoined);
    if (session == _sessions.end()) return false;
    session->second->Send(SessionFrame(messageId, body));
    return true;
}

// Takes the lock itself and runs the change inside one store update. Leave does not clear the last
// joined player, so the change still applies after they disconnect; only the push is then skipped.
bool Game::Arrange(const std::function<void(PlayerState&)>& change) {
    std::lock_guard lock(_mutex);
    if (!_lastJoined) return false;
    const auto state = _store.Update(*_lastJoined, [&](PlayerState& s) {
        change(s);
        return true;
    });
    if (!state) return false;
    if (auto session = _sessions.find(*_lastJoined); session != _sessions.end())
        PushGameProfile(*state, *session->second);
    return true;
}

// A body that does not parse gets no answer at all. Parsing comes before the `dev` test so that
// the warning can name the refused command.
void Game::HandleCheat(std::int64_t player, std::span<const std::uint8_t> body, Outbox& out) {
    const auto command = wire::ParseCommand(body);
    if (!command) return;
    if (!_options.dev) {
        Log::Warn("server: player {} sent the cheat \"{}\" to a server without --dev", player, command->id);
        out.Send(SessionFrame(kResult, wire::Result(Messages::Cheat, kResultFail)));
        return;
    }
    // The calculators only read the state. Their JSON travels as text, under the command's own id
    // in the result.
    if (command->id == "calcDrops" || command->id == "calcEvents") {
        const auto state = _store.Load(player);
        if (!state) return;
        const std::string odds =
            command->id == "calcDrops" ? DropOdds(*state).dump() : EventOdds(*state, _content.Project()).dump();
        out.Send(SessionFrame(kResult, wire::Result(Messages::Cheat, kResultOk, {{command->id, odds}})));
        return;
    }
    bool known = true;
    const auto state = _store.Update(player, [&](PlayerState& s) {
        if (command->id == "addMoney") {
            // A negative value takes coins away but stops at zero: 100 coins and a value of -250
            // leave 0.
            s.money = std::max<std::int64_t>(0, s.money + command->value);
        } else if (command->id == "addSpins") {
            s.energy = std::max(0, s.energy + command->value);
        } else if (command->id == "shield") {
            s.shields = ShieldCap(s);
        } else if (command->id == "resetTutorial") {
            tutorial::Reset(s, _content.Project(), Now());
        } else {
            known = false;
        }
        return known;
    });
    if (!known) Log::Info("server: the cheat \"{}\" is not one this server knows", command->id);
    out.Send(SessionFrame(kResult, wire::Result(Messages::Cheat, known ? kResultOk : kResultFail)));
    if (known && state) PushGameProfile(*state, out);
    if (known && state && command->id == "resetTutorial") {
        out.Send(SessionFrame(Messages::Ship, wire::Ship(state->ship, _content.Project())));
        PushPrefs(*state, out);
    }
}

// Chances are relative to the rows that apply now, not to the whole table. If rows of weight 30
// and 10 apply and one of 60 does not, the total is 40 and they show as 75.0% and 25.0%.
nlohmann::json Game::DropOdds(const PlayerState& state) const {
    const auto context = DrawContext::Of(state);
    std::int64_t total = 0;
    for (std::size_t i = 0; i < _drops.Size(); ++i) total += _drops.Applies(i, context) ? _drops.Row(i).weight : 0;
    nlohmann::json odds = nlohmann::json::object();
    // With no applicable weight the answer is an empty object, which also keeps the division below
    // from dividing by zero.
    if (total <= 0) return odds;
    for (std::size_t i = 0; i < _drops.Size(); ++i) {
        if (!_drops.Applies(i, context)) continue;
        const auto& row = _drops.Row(i);
        const std::string name = fmt::format("{} x{} ({})", SlotName(row.resultType), row.countSlots, row.prizeCount);
        odds[name] = fmt::format("{:.1f}%", 100.0 * static_cast<double>(row.weight) / static_cast<double>(total));
    }
    return odds;
}

}  // namespace sr::server
