// The slot machine on the server: a spin draws its result, the claim pays it and starts a raid it wins.

#include "base/log.h"
#include "protocol/message_ids.h"
#include "server/game.h"
#include "server/rules/quests.h"
#include "server/rules/raids.h"
#include "server/rules/tournament.h"
#include "server/rules/tutorial.h"
#include "server/wire.h"

namespace sr::server {
namespace {

using Velmora::Protocol::Messages;

}  // namespace

// The energy catch-up and the draw happen in one store update, on one reading of the clock. The
// callback returns true even when the spin is refused, since the catch-up has already changed the
// player.
void Game::HandleSpin(std::int64_t player, std::span<const std::uint8_t> body, Outbox& out) {
    const auto bet = ReadByte(body);
    std::optional<int> index;
    const TimePoint now = Now();
    const auto state = _store.Update(player, [&](PlayerState& s) {
        CatchUpEnergy(s, _refill, now);
        // A result waiting in _nextSpin goes before the tutorial's script. CoverSpin runs ahead of
        // Spin, and only when there is both a readable bet and a scripted result.
        const auto scripted = _nextSpin ? _nextSpin : tutorial::ScriptedSpin(s, _drops);
        if (bet && scripted) tutorial::CoverSpin(s, *bet);
        if (bet) index = Spin(s, _content.Project(), _drops, *bet, _random, now, scripted);
        return true;
    });
    if (!state) return;
    if (index) {
        // Cleared only once a spin went through, so a refused spin leaves the forced result for
        // the next one.
        _nextSpin.reset();
        out.Send(SessionFrame(Messages::SlotMachineGenerate, Int32Body(*index)));
    } else {
        Log::Info("server: player {} spin refused (bet {}, energy {})", player, bet ? int{*bet} : -1, state->energy);
    }
    // Sent after a refusal too, so that the client gets the energy the server counts.
    PushGameProfile(*state, out);
}

// The steps in the update build on each other: the claim yields the row, the row may start a raid,
// and the tutorial may then alter both raid and ship. Without a claim none of them runs and
// nothing is sent.
void Game::HandleAcquire(std::int64_t player, Outbox& out) {
    std::optional<Claim> claim;
    std::optional<PendingRaid> raid;
    tutorial::ClaimOutcome scripted;
    bool fueled = false;
    bool questsChanged = false;
    const TimePoint now = Now();
    const auto defender = RaidDefender(player);
    const auto state = _store.Update(player, [&](PlayerState& s) {
        claim = AcquireSpin(s, _drops, now);
        if (claim) raid = StartRaid(s, *claim, _content.Project(), _random, now, defender ? &*defender : nullptr);
        // Takes the address of the optional itself, so the script can replace or drop the raid;
        // the code below must read `raid` only after this.
        if (raid) tutorial::ScriptRaid(s, &raid);
        if (claim) scripted = tutorial::AfterClaim(s, _content.Project(), _random, now);
        if (claim && claim->row.resultType == SlotType::Fuel) fueled = AddSpinFuel(s, _content.Project(), *claim);
        const char* metric = claim ? QuestMetric(static_cast<int>(claim->row.resultType)) : nullptr;
        // Counts one per claim whatever the bet; a result type with no metric moves no quest.
        if (metric) questsChanged = AddQuestProgress(s, _content.Project(), metric, 1);
        if (claim) AddSpinTournamentCoins(s, _content.Project(), claim->row, claim->bet);
        return claim.has_value();
    });
    if (!state || !claim) return;
    if (questsChanged) PushQuests(*state, out);
    if (scripted.shipChanged) out.Send(SessionFrame(Messages::Ship, wire::Ship(state->ship, _content.Project())));
    PushGameProfile(*state, out);
    if (fueled) PushRace(*state, out);
    if (!raid) return;
    switch (raid->kind) {
        case SlotType::Attack: out.Send(SessionFrame(Messages::Attack, wire::Attack(*raid))); break;
        case SlotType::Robbery: out.Send(SessionFrame(Messages::Robbery, wire::Robbery(*raid))); break;
        default: out.Send(SessionFrame(Messages::Event, wire::Event(*raid))); break;
    }
}

}  // namespace sr::server
