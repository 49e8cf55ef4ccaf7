// The game server's side of the limited offers: the ad-funded coin offer and the other offers a player may take
// only so often.

#include "base/log.h"
#include "protocol/message_ids.h"
#include "server/frames.h"
#include "server/game.h"
#include "server/rules/limited_offers.h"
#include "server/wire.h"

namespace sr::server {

using Velmora::Protocol::Messages;

void Game::HandleBuyLimited(std::int64_t player, std::span<const std::uint8_t> body, Outbox& out) {
    const std::string offer(body.begin(), body.end());
    const TimePoint now = Now();
    bool paid = false;
    std::vector<OpenedChest> opened;
    const auto state = _store.Update(player, [&](PlayerState& s) {
        auto bought = BuyLimited(s, _content.Project(), offer, _random, now);
        if (bought) opened = std::move(bought->opened);
        return paid = bought.has_value();
    });
    if (!state) return;
    if (!paid) Log::Info("server: player {} asked for a limited offer that is not on offer", player);
    // The answer names its offer, a refusal too; the profile after it carries the used-up offers.
    out.Send(
        SessionFrame(kResult, wire::Result(Messages::BuyLimited, paid ? kResultOk : kResultFail, {{"id", offer}})));
    PushGameProfile(*state, out);
    if (!paid) return;
    // The rewarded videos pay limited offers too, so what they are worth may have changed.
    PushAds(*state, out);
    for (const auto& chest : opened) {
        out.Send(SessionFrame(Messages::OpenChest, wire::Chest(chest)));
        PushMetaGains(chest, *state, out);
    }
}

}  // namespace sr::server
