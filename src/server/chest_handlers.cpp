// Chests on the server: opening one the player holds, and the chest that connecting a social account gives.

#include <algorithm>
#include <string>

#include "base/log.h"
#include "protocol/message_ids.h"
#include "server/game.h"
#include "server/rules/chests.h"
#include "server/rules/limited_offers.h"
#include "server/wire.h"

namespace sr::server {
namespace {

using Velmora::Protocol::Messages;
constexpr const char* kSocialConnectChest = "Chest.fbconnect_0";

}  // namespace

void Game::HandleOpenChest(std::int64_t player, std::span<const std::uint8_t> body, Outbox& out) {
    const std::string id(body.begin(), body.end());
    std::optional<OpenedChest> opened;
    bool shipChanged = false;
    const TimePoint now = Now();
    const auto state = _store.Update(player, [&](PlayerState& s) {
        const ShipState before = s.ship;
        opened = OpenChest(s, _content.Project(), id, _random, now);
        shipChanged = !(s.ship == before);
        return opened.has_value();
    });
    if (!opened && IsSoftOfferChest(_content.Project(), id)) {
        Log::Info("server: player {} asked to open shop chest {}, which opened as it was bought", player, id);
        return;
    }
    if (!state || !opened) {
        // The client holds its screen until a chest comes: a chest it does not hold comes back empty.
        Log::Info("server: player {} asked to open a chest it does not hold", player);
        out.Send(SessionFrame(Messages::OpenChest, wire::Chest(OpenedChest{id, {}})));
        return;
    }
    out.Send(SessionFrame(Messages::OpenChest, wire::Chest(*opened)));
    PushMetaGains(*opened, *state, out);
    PushGameProfile(*state, out);
    if (shipChanged) out.Send(SessionFrame(Messages::Ship, wire::Ship(state->ship, _content.Project())));
}

void Game::HandleSocialConnect(std::int64_t player, Outbox& out) {
    std::optional<OpenedChest> opened;
    const TimePoint now = Now();
    const auto state = _store.Update(player, [&](PlayerState& s) {
        // The client may report the connection twice; the prize is given once, and the bought list says so.
        auto& bought = s.purchaseArticles;
        if (std::find(bought.begin(), bought.end(), kSocialConnectChest) != bought.end()) return false;
        bought.emplace_back(kSocialConnectChest);
        s.chests.emplace_back(kSocialConnectChest);
        opened = OpenChest(s, _content.Project(), kSocialConnectChest, _random, now);
        return true;
    });
    if (!state || !opened) return;
    out.Send(SessionFrame(Messages::OpenChest, wire::Chest(*opened)));
    PushGameProfile(*state, out);
}

}  // namespace sr::server
