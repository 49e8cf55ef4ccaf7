// The game server's side of the shop: store purchases, coin-priced chests, rewarded videos and the
// subscription's daily coins.

#include "base/log.h"
#include "protocol/core.pb.h"
#include "protocol/message_ids.h"
#include "server/frames.h"
#include "server/game.h"
#include "server/rules/shop.h"
#include "server/wire.h"

namespace sr::server {

using Velmora::Protocol::Messages;

void Game::PushAds(const PlayerState& state, Outbox& out) {
    const AdsAmounts ads = AdsOffer(state, _content.Project(), Now());
    out.Send(SessionFrame(Messages::Ads, wire::Ads(ads.money, ads.energy)));
}

void Game::HandleBuy(std::int64_t player, int messageId, std::span<const std::uint8_t> body, Outbox& out) {
    std::string offer;
    bool paid = false;
    const TimePoint now = Now();
    std::optional<PlayerState> state;
    std::vector<OpenedChest> opened;
    if (messageId == Messages::Buy) {
        const auto purchase = wire::ParsePurchase(body);
        if (!purchase) {
            Log::Info("server: player {} sent a purchase that cannot be read", player);
            return;
        }
        offer = purchase->offerId;
        state = _store.Update(player, [&](PlayerState& s) {
            auto credit = CreditPurchase(s, _content.Project(), offer, purchase->transactionId, _random, now);
            paid = credit.answer != PurchaseAnswer::Refused;
            opened = std::move(credit.opened);
            // A repeat that hands back its chests has used them up.
            return credit.answer == PurchaseAnswer::Credited || !opened.empty();
        });
    } else {
        offer.assign(body.begin(), body.end());
        state = _store.Update(player, [&](PlayerState& s) {
            auto bought = BuySoft(s, _content.Project(), offer, _random, now);
            if (bought) opened = std::move(bought->opened);
            return paid = bought.has_value();
        });
    }
    if (!state) return;
    // What a bought wheel spin or re-roll changed goes before the answer, which the client waits on to go on; the
    // profile that follows the answer is read again, since a re-roll spends what the purchase just credited.
    if (paid && messageId == Messages::Buy) {
        PushPurchased(player, offer, out);
        if (auto now = _store.Load(player)) state = std::move(now);
    }
    // Every answer names its offer, refusals too, so that the client settles the right purchase.
    out.Send(SessionFrame(kResult, wire::Result(messageId, paid ? kResultOk : kResultFail, {{"id", offer}})));
    PushGameProfile(*state, out);
    for (const auto& chest : opened) {
        out.Send(SessionFrame(Messages::OpenChest, wire::Chest(chest)));
        PushMetaGains(chest, *state, out);
    }
}

void Game::HandleAd(std::int64_t player, bool money, Outbox& out) {
    const TimePoint now = Now();
    bool granted = false;
    const auto state =
        _store.Update(player, [&](PlayerState& s) { return granted = AcquireAd(s, _content.Project(), money, now); });
    if (!state) return;
    if (!granted) {
        Log::Info("server: player {} asked for a video reward that is not offered", player);
        return;
    }
    PushGameProfile(*state, out);
    PushAds(*state, out);
}

void Game::HandleDailyMoney(std::int64_t player, Outbox& out) {
    const TimePoint now = Now();
    bool paid = false;
    const auto state =
        _store.Update(player, [&](PlayerState& s) { return paid = AcquireDailyMoney(s, _content.Project(), now); });
    if (state && paid) PushGameProfile(*state, out);
}

}  // namespace sr::server
