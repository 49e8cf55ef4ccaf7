// The game server's side of the crew's gift on the home ship.

#include "protocol/core.pb.h"
#include "protocol/message_ids.h"
#include "server/frames.h"
#include "server/game.h"
#include "server/rules/crew_prize.h"
#include "server/wire.h"

namespace sr::server {

using Velmora::Protocol::Messages;

void Game::OfferCrewPrize(std::int64_t player, Outbox& out, bool joining) {
    const TimePoint now = Now();
    std::optional<ChestItem> told;
    _store.Update(player, [&](PlayerState& s) {
        const bool first = TellCrewPrize(s, now);
        // A client forgets the offer when its connection ends, so each session hears of it again.
        if (first || joining) told = CrewPrizeOnOffer(s, now);
        return first;
    });
    if (told) out.Send(SessionFrame(Messages::InteractivePrize, wire::InteractivePrize(*told)));
}

void Game::HandleCrewPrize(std::int64_t player, Outbox& out) {
    const TimePoint now = Now();
    bool taken = false;
    const auto state = _store.Update(player, [&](PlayerState& s) { return taken = TakeCrewPrize(s, now).has_value(); });
    if (state && taken) PushGameProfile(*state, out);
    // Any answer ends the offer on the client; a refused one says that there was nothing to take.
    out.Send(SessionFrame(kResult, wire::Result(Messages::InteractivePrize, taken ? kResultOk : kResultFail)));
}

}  // namespace sr::server
