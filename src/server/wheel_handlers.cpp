/*
 * Runs the bonus wheel in two messages and sends what follows the purchase of a wheel or a
 * re-roll. The first message draws a cell in the store and answers with it alone; the second
 * settles the prize and sends the profile, the result and the new wheel control. State between the
 * two lives in the player's record, not here.
 */
#include <string>

#include "base/log.h"
#include "protocol/message_ids.h"
#include "server/game.h"
#include "server/rules/raids.h"
#include "server/rules/wheel.h"
#include "server/wire.h"

namespace sr::server {

namespace {

using Velmora::Protocol::Messages;

// Gives an empty string when the shop is missing, the id is unknown or the offer has no type. That
// matches no branch of PushPurchased, which then sends nothing.
std::string OfferType(const nlohmann::ordered_json& project, const std::string& id) {
    const auto shop = project.find("shop");
    if (shop == project.end() || !shop->is_array()) return {};
    for (const auto& offer : *shop) {
        if (offer.is_object() && offer.value("id", std::string()) == id) return offer.value("type", std::string());
    }
    return {};
}

}  // namespace

void Game::HandleWheel(std::int64_t player, int messageId, Outbox& out) {
    const TimePoint now = Now();
    if (messageId == Messages::BonusWheelGenerate) {
        std::optional<int> cell;
        const auto state = _store.Update(player, [&](PlayerState& s) {
            cell = SpinWheel(s, _content.Project(), _random, now);
            return cell.has_value();
        });
        if (!state || !cell) {
            Log::Info("server: player {} has no wheel spin to take", player);
            return;
        }
        // The cell only: the control follows the settlement, or the client would take a free spin for a premium one.
        out.Send(SessionFrame(Messages::BonusWheelGenerate, Int32Body(*cell)));
        return;
    }
    // Any message id other than the generate one ends up here as a claim of the prize.
    std::optional<std::int64_t> prize;
    const auto state = _store.Update(player, [&](PlayerState& s) {
        prize = SettleWheel(s, _content.Project(), now);
        return prize.has_value();
    });
    if (!state || !prize) {
        // Unlike a refused spin, which is only logged, a claim with nothing to settle is answered
        // with a failure.
        out.Send(SessionFrame(kResult, wire::Result(Messages::BonusWheelAcquire, kResultFail)));
        return;
    }
    PushGameProfile(*state, out);
    out.Send(SessionFrame(kResult,
                          wire::Result(Messages::BonusWheelAcquire, kResultOk, {{"value", std::to_string(*prize)}})));
    out.Send(SessionFrame(Messages::BonusWheel, wire::BonusWheel(Wheel(*state, now))));
}

void Game::PushPurchased(std::int64_t player, const std::string& offer, Outbox& out) {
    const std::string type = OfferType(_content.Project(), offer);
    if (type == "BonusWheel") {
        if (const auto state = _store.Load(player)) {
            out.Send(SessionFrame(Messages::BonusWheel, wire::BonusWheel(Wheel(*state, Now()))));
        }
    } else if (type == "Reroll") {
        // A bought re-roll is spent at once on the card the player holds.
        bool drawn = false;
        const auto state = _store.Update(player, [&](PlayerState& s) {
            drawn = FinishEvent(s, true, _content.Project(), _random).has_value();
            return drawn;
        });
        // With no card to draw again nothing is sent.
        if (!state || !drawn) return;
        // The raid is read back from the state the update returned, so the frame shows the card as
        // it is after the draw.
        if (auto raid = PendingRaidFromJson(state->features.value("raid", nlohmann::json()))) {
            out.Send(SessionFrame(Messages::Event, wire::Event(*raid)));
        }
        PushGameProfile(*state, out);
    }
}

}  // namespace sr::server
