/*
 * Handles the requests about pets and card sets and tells the client how both stand. A handler
 * changes the player inside `_store.Update` and then sends from the state that call returns, so
 * the messages show the result of the change. The push methods build a protobuf message from a
 * view of the state and send it as a session frame. `PushMetaGains` uses them after a chest is
 * opened, to refresh just what the chest touched.
 */
#include <string>

#include "base/log.h"
#include "protocol/message_ids.h"
#include "protocol/sailrace.pb.h"
#include "server/game.h"
#include "server/rules/chests.h"
#include "server/rules/collections.h"
#include "server/rules/pets.h"
#include "server/wire.h"

namespace sr::server {

namespace {

using Velmora::Protocol::Messages;

// Protobuf hands out its binary form as a string; it is copied by length, so zero bytes inside it
// survive.
template <class M>
Bytes Encoded(const M& message) {
    const std::string bytes = message.SerializeAsString();
    return Bytes(bytes.begin(), bytes.end());
}

}  // namespace

void Game::PushPets(const PlayerState& state, Outbox& out) {
    // The times in the view are worked out against the clock at this moment, so a view should be
    // sent right away and not kept.
    const PetsView view = ViewPets(state, Now());
    sailrace::PetControl control;
    control.set_xp(view.xp);
    control.set_food(view.food);
    control.set_current(view.current);
    control.set_expireat(view.expireInMs);
    control.set_freeactivatetime(view.freeInMs);
    for (const auto& pet : view.items) {
        // `add_items` returns a pointer into `control`, which owns the entry; nothing is to be
        // freed here.
        auto* item = control.add_items();
        item->set_id(pet.id);
        item->set_xp(pet.xp);
        item->set_level(pet.level);
        item->set_expireat(pet.expireInMs);
    }
    out.Send(SessionFrame(Messages::Pets, Encoded(control)));
}

void Game::PushCollections(const PlayerState& state, Outbox& out) {
    sailrace::CollectionControl control;
    for (const auto& set : ViewCards(state, _content.Project())) {
        auto* added = control.add_items();
        added->set_room(set.room);
        added->set_complete(set.complete);
        for (const auto& [id, count] : set.cards) {
            auto* card = added->add_items();
            card->set_id(id);
            card->set_count(count);
        }
    }
    out.Send(SessionFrame(Messages::Collection, Encoded(control)));
}

void Game::HandlePet(std::int64_t player, int messageId, std::span<const std::uint8_t> body, Outbox& out) {
    // The body is the bare pet id, without a length or an end mark.
    const std::string id(body.begin(), body.end());
    const TimePoint now = Now();
    const auto state = _store.Update(player, [&](PlayerState& s) {
        EnsurePets(s, _content.Project());
        switch (messageId) {
            case Messages::PetSelect: return SelectPet(s, id);
            // The two activations differ only in the flag that marks the free one.
            case Messages::PetActive: return ActivatePet(s, _content.Project(), id, false, now);
            case Messages::PetActiveFree: return ActivatePet(s, _content.Project(), id, true, now);
            case Messages::PetUpgrade: return UpgradePet(s, _content.Project(), id);
            default: return false;
        }
    });
    if (!state) {
        Log::Info("server: player {} sent pet request {} for \"{}\", which changes nothing", player, messageId, id);
        return;
    }
    PushPets(*state, out);
}

void Game::HandleCollectionComplete(std::int64_t player, std::span<const std::uint8_t> body, Outbox& out) {
    const auto read = ReadInt32(body);
    if (!read) {
        Log::Info("server: player {} sent a set completion of {} bytes", player, body.size());
        return;
    }
    const int room = *read;
    // Three outcomes: no value means the set was not completed, an empty name means it was
    // completed but brings no chest, and any other name is the chest to open.
    std::optional<std::string> chest;
    std::optional<OpenedChest> opened;
    const TimePoint now = Now();
    const auto state = _store.Update(player, [&](PlayerState& s) {
        chest = CompleteCardSet(s, _content.Project(), room);
        // Opened in the same update as the completion, so the set and its prize enter the player's
        // state together.
        if (chest && !chest->empty()) opened = OpenChest(s, _content.Project(), *chest, _random, now);
        return chest.has_value();
    });
    if (!state || !chest) {
        Log::Info("server: player {} asked to complete the card set of room {}, which is not whole", player, room);
        return;
    }
    // The completed set is shown first, then its chest, then what the chest changed. A chest with
    // cards therefore sends the collections twice, both times from the same final state.
    PushCollections(*state, out);
    // Nobody asks for the prize chest of a set: it comes unasked.
    if (opened) {
        out.Send(SessionFrame(Messages::OpenChest, wire::Chest(*opened)));
        PushMetaGains(*opened, *state, out);
    }
    PushGameProfile(*state, out);
}

}  // namespace sr::server

namespace sr::server {

// `state` must be the one after the chest was opened, or the client is shown the old holdings.
// However many items match, each kind is sent at most once: types 17, 17 and 19 give one
// collections message and one pets message, and a chest with none of the three types sends
// nothing.
void Game::PushMetaGains(const OpenedChest& chest, const PlayerState& state, Outbox& out) {
    constexpr int kCard = 17, kFood = 18, kXp = 19;
    bool cards = false, pets = false;
    for (const auto& item : chest.items) {
        cards = cards || item.type == kCard;
        pets = pets || item.type == kFood || item.type == kXp;
    }
    if (cards) PushCollections(state, out);
    if (pets) PushPets(state, out);
}

}  // namespace sr::server
