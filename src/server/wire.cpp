/*
 * Turns the server's state into protobuf message bodies, and bodies from the client into plain
 * structs. A builder fills a generated message and passes it to Encode; the Fill helpers write the
 * nested parts, so a profile, ship or target is put together the same way in whichever message
 * carries it. The parsers go through Decode, which makes a malformed body an empty optional, and
 * copy the fields out. Nothing here changes the game's state; where a time is sent as a remaining
 * span, the caller passes in `now`.
 */
#include "server/wire.h"

#include <algorithm>
#include <cmath>

#include "protocol/core.pb.h"
#include "protocol/message_ops.h"
#include "protocol/sailrace.pb.h"
#include "server/rules/daily.h"
#include "server/rules/raided.h"
#include "server/rules/tournament.h"

namespace sr::server::wire {
namespace {

// Copies nothing, so the view is good only as long as the body it looks at.
std::string_view View(std::span<const std::uint8_t> body) {
    return {reinterpret_cast<const char*>(body.data()), body.size()};
}

Bytes Encode(const google::protobuf::MessageLite& message) {
    const std::string text = message.SerializeAsString();
    return Bytes(text.begin(), text.end());
}

// Parses with the generated classes' strict reader; any fault of the body is a refused body.
template <class M>
std::optional<M> Decode(std::span<const std::uint8_t> body) {
    try {
        return M::Parse(View(body));
    } catch (const protocol::ProtocolError&) {
        return std::nullopt;
    }
}

// The number of entries in the upgrade's "data" list. Zero stands for a missing or malformed
// record, and Fill then never reports the piece as complete.
int Levels(const nlohmann::ordered_json& upgrade) {
    if (!upgrade.is_object()) return 0;
    auto data = upgrade.find("data");
    return data != upgrade.end() && data->is_array() ? static_cast<int>(data->size()) : 0;
}

// Levels count from 0, so with 5 levels the top one is 4: a piece at level 4 with its grade
// claimed is complete, one at level 3 is not, whatever its flag says.
void Fill(sailrace::ShipUpgrade& out, const ShipPart& part, int levels) {
    out.set_current(part.level);
    out.set_isdamaged(part.damaged);
    // Complete means the grade was claimed, which only a piece at its top level can be.
    out.set_iscomplete(levels > 0 && part.level >= levels - 1 && part.complete);
}

// Declared ahead because Ship uses it before its definition, which stands in a later block of the
// same unnamed namespace.
void FillShip(sailrace::Ship& out, const ShipState& ship, const nlohmann::ordered_json& project);

// Shared by the profile, page, tournament, target, history and leaderboard messages, so a field
// added here goes out in all of them. GameProfile does not use it and sets its own fields.
void FillProfile(sailrace::Profile& out, const PlayerState& s) {
    out.set_id(s.id);
    out.set_socialid(s.socialId);
    out.set_lasttime(s.lastTimeMs);
    out.set_avatar(s.avatar);
    out.set_shields(s.shields);
    out.set_money(s.money);
    out.set_name(s.name);
    out.set_league(static_cast<sailrace::League>(s.league));
    out.set_points(s.points);
}

}  // namespace

// The subscription and the tournament control are set only when the player has one; otherwise the
// field stays absent. The completed offers come from the caller, as they are not read from the
// player's state here.
Bytes GameProfile(const PlayerState& s, TimePoint now, const std::vector<std::string>& completeOffers) {
    sailrace::GameProfile out;
    out.set_energy(s.energy);
    out.set_energylimit(s.energyLimit);
    out.set_money(s.money);
    out.set_shields(s.shields);
    out.set_timefreeaddedspin(TimeIntoPeriod(s, now).count());
    for (const auto& article : s.purchaseArticles) out.add_purchasearticles(article);
    for (const auto& chest : s.chests) out.add_chests(chest);
    for (const auto& offer : completeOffers) out.add_completeoffers(offer);
    out.set_tutorial(s.tutorial);
    out.set_league(static_cast<sailrace::League>(s.league));
    out.set_intutorial(s.inTutorial);
    out.set_inmaintutorial(s.inMainTutorial);
    out.set_points(s.points);
    out.set_dailybonus(DailyStreak(s));
    // A player without the "rerolls" entry has none, so the default is 0.
    out.set_rerolls(static_cast<std::int32_t>(s.features.value("rerolls", std::int64_t{0})));
    if (const auto sub = s.features.find("subscription"); sub != s.features.end() && sub->is_object()) {
        // Times travel as milliseconds from now.
        const std::int64_t nowMs = UnixMs(now);
        auto& subscription = *out.mutable_subscription();
        subscription.set_id(sub->value("id", std::string()));
        // A missing time falls back to now and a past one is raised to 0, so the client never gets
        // a negative span. With now at 3500, an expiry at 5000 gives 1500 and one at 3000 gives 0.
        subscription.set_dailymoneytime(std::max<std::int64_t>(0, sub->value("dailyMoneyAtMs", nowMs) - nowMs));
        subscription.set_expireat(std::max<std::int64_t>(0, sub->value("expireAtMs", nowMs) - nowMs));
    }
    if (const auto run = CurrentTournament(s)) {
        auto& control = *out.mutable_tournamentcontrol();
        control.set_id(run->id);
        control.set_coins(run->coins);
        // Sent as the time left, and 0 once the end has passed, even if the tournament has not
        // been closed yet.
        control.set_timeover(std::max<std::int64_t>(0, run->endMs - UnixMs(now)));
        control.set_place(TournamentPlace(s, now));
        control.set_step(run->step);
        control.set_steps(run->steps);
    }
    for (const auto& item : News(s)) {
        auto& news = *out.add_news();
        news.set_player(item.player);
        news.set_type(static_cast<sailrace::NewsType>(item.kind));
        // Goes out as stored, unlike the spans above, which are counted from now.
        news.set_date(item.dateMs);
        news.set_value(item.value);
    }
    return Encode(out);
}

Bytes Grab(std::int64_t robber, std::int64_t money) {
    sailrace::Grab out;
    out.set_robber(robber);
    out.set_money(money);
    return Encode(out);
}

// Keeps the order of the rows, so the caller must pass them ranked. The coins come from the pair
// and not from the player's state.
Bytes Tournament(const std::vector<std::pair<PlayerState, std::int64_t>>& rows) {
    sailrace::Tournament out;
    for (const auto& [player, coins] : rows) {
        auto& item = *out.add_items();
        FillProfile(item, player);
        item.set_tourcoins(coins);
    }
    return Encode(out);
}

Bytes Profile(const PlayerState& s) {
    sailrace::Profile out;
    FillProfile(out, s);
    return Encode(out);
}

Bytes ProfilePage(std::int64_t pageId, const std::vector<PlayerState>& players) {
    sailrace::ProfilePage out;
    out.set_id(pageId);
    for (const auto& player : players) FillProfile(*out.add_items(), player);
    return Encode(out);
}

Bytes Ship(const ShipState& ship, const nlohmann::ordered_json& project) {
    sailrace::Ship out;
    FillShip(out, ship, project);
    return Encode(out);
}

namespace {

void FillShip(sailrace::Ship& out, const ShipState& ship, const nlohmann::ordered_json& project) {
    // Stays an empty object when the room index is negative or past the list. The upgrades are
    // then empty too, so the pieces are still sent, but none as complete.
    nlohmann::ordered_json room = nlohmann::ordered_json::object();
    if (auto rooms = project.find("rooms"); rooms != project.end() && rooms->is_array() && ship.currentRoom >= 0 &&
                                            static_cast<std::size_t>(ship.currentRoom) < rooms->size()) {
        room = (*rooms)[static_cast<std::size_t>(ship.currentRoom)];
    }
    nlohmann::ordered_json engine = nlohmann::ordered_json::object();
    if (auto ships = project.find("ships"); ships != project.end() && ships->is_array()) {
        // The search goes on after a match, so the last record with this id decides; one without
        // "engineUpgrade" keeps what was found before.
        for (const auto& record : *ships) {
            if (record.is_object() && record.value("id", std::string()) == ship.id)
                engine = record.value("engineUpgrade", engine);
        }
    }
    const auto upgrades = room.value("upgrades", nlohmann::ordered_json::array());

    out.set_id(ship.id);
    out.set_freeupgrades(ship.freeUpgrades);
    Fill(*out.mutable_engineupgrade(), ship.engine, Levels(engine));
    out.set_currentroom(ship.currentRoom);
    // One entry goes out for each piece the ship has, whatever the project lists. With 5 pieces
    // and 4 upgrades, the fifth has 0 levels and so cannot be complete.
    for (std::size_t i = 0; i < ship.pieces.size(); ++i) {
        Fill(*out.add_roomupgrades(), ship.pieces[i], i < upgrades.size() ? Levels(upgrades[i]) : 0);
    }
    Fill(*out.mutable_wallupgrade(), ship.wall, Levels(room.value("wallUpgrade", nlohmann::ordered_json::object())));
    out.set_sailrace(ship.sailrace);
}

// Used for single targets, target pages and the ships of a race. The bot flag is passed in, since
// the player's state alone does not settle it here.
void FillTarget(sailrace::Target& out, const PlayerState& target, bool bot, const nlohmann::ordered_json& project) {
    FillProfile(*out.mutable_profile(), target);
    FillShip(*out.mutable_ship(), target.ship, project);
    out.set_bot(bot);
}

}  // namespace

Bytes Target(const PlayerState& target, bool bot, const nlohmann::ordered_json& project) {
    sailrace::Target out;
    FillTarget(out, target, bot, project);
    return Encode(out);
}

Bytes Targets(std::int64_t pageId, const std::vector<std::pair<PlayerState, bool>>& targets,
              const nlohmann::ordered_json& project) {
    sailrace::Targets out;
    out.set_id(pageId);
    for (const auto& [target, bot] : targets) FillTarget(*out.add_items(), target, bot, project);
    return Encode(out);
}

// Says whether the raid was defended, along with the prize and the parrot; the target itself is
// not part of this message.
Bytes Attack(const PendingRaid& raid) {
    sailrace::Attack out;
    out.set_type(raid.defended ? sailrace::AT_DEFEND : sailrace::AT_DEFAULT);
    out.set_prize(raid.prize);
    out.set_parrot(raid.parrot);
    return Encode(out);
}

Bytes Robbery(const PendingRaid& raid) {
    sailrace::Robbery out;
    out.set_totalprize(raid.prize);
    // Added in the raid's order, next to the total, which is taken from the prize and not summed
    // up from the steps.
    for (auto step : raid.steps) out.add_steps(step);
    out.set_raccoon(raid.raccoon);
    out.set_doggy(raid.doggy);
    return Encode(out);
}

Bytes Event(const PendingRaid& raid) {
    sailrace::Event out;
    out.set_type(raid.event);
    return Encode(out);
}

namespace {

void FillItem(sailrace::GameItem& out, const ChestItem& item) {
    out.set_type(item.type);
    // The underscore comes from the protobuf generator, because `typeid` is a keyword in C++.
    out.set_typeid_(item.typeId);
    out.set_count(item.count);
}

}  // namespace

Bytes Chest(const OpenedChest& chest) {
    sailrace::Chest out;
    out.set_id(chest.id);
    for (const auto& item : chest.items) FillItem(*out.add_items(), item);
    return Encode(out);
}

Bytes InteractivePrize(const ChestItem& item) {
    sailrace::GameItem out;
    FillItem(out, item);
    return Encode(out);
}

// A control with no field set, where SailraceControl below always fills the id, the start and the
// end place.
Bytes NoSailraceControl() {
    return Encode(sailrace::SailraceControl());
}
namespace {

// Looks through the list from the start and points into it, so the result must not outlive
// `players`. `bot` is written only on a match; otherwise the caller's value stays.
const PlayerState* PlayerOf(const RacePlayers& players, std::int64_t id, bool* bot) {
    for (const auto& [player, isBot] : players) {
        if (player.id == id) {
            *bot = isBot;
            return &player;
        }
    }
    return nullptr;
}

}  // namespace

Bytes Sailrace(const Race& race, const RacePlayers& players, const nlohmann::ordered_json& project, TimePoint now) {
    sailrace::Sailrace out;
    out.set_id(race.id);
    out.set_league(static_cast<sailrace::League>(race.league));
    // The time left is set only while the race has no end place, and is 0 at the least; afterwards
    // the field is left out.
    if (race.endPlace == 0) out.set_stageover(std::max<std::int64_t>(0, race.endsAtMs - UnixMs(now)));
    for (const auto& ship : race.ships) {
        bool bot = ship.bot;
        const PlayerState* player = PlayerOf(players, ship.id, &bot);
        // A ship whose player is not in the list is skipped, so the message can hold fewer ships
        // than the race.
        if (!player) continue;
        auto& added = *out.add_ships();
        FillTarget(*added.mutable_target(), *player, bot, project);
        added.set_distance(static_cast<std::int32_t>(ship.distance));
        added.set_speed(ship.speed);
        added.set_boost(static_cast<std::int32_t>(ship.boost));
        // Rounded up, so that a ship with 0.2 left shows 1 and reads as empty only when nothing is
        // left. The plain casts on the other values cut a fraction off.
        added.set_fuel(static_cast<std::int32_t>(std::ceil(ship.fuel)));
        added.set_crash(static_cast<std::int32_t>(ship.crash));
        added.set_place(ship.place);
    }
    return Encode(out);
}

Bytes SailraceControl(std::int64_t id, std::int64_t startedMs, int endPlace) {
    sailrace::SailraceControl out;
    out.set_id(id);
    out.set_started(startedMs);
    out.set_endplace(endPlace);
    return Encode(out);
}

Bytes SailraceHistory(const Race& race, const RacePlayers& players) {
    sailrace::SailraceHistory out;
    out.set_id(race.id);
    out.set_league(static_cast<sailrace::League>(race.league));
    out.set_complete(race.sailedToMs);
    // Sorts pointers, because the race is const and its ships need not be copied; they stay valid
    // as long as `race` does.
    std::vector<const RaceShip*> order;
    for (const auto& ship : race.ships) order.push_back(&ship);
    // The stable sort keeps ships of equal place in the race's order: places 2, 1, 2 come out as
    // the second, the first and the third ship.
    std::stable_sort(order.begin(), order.end(),
                     [](const RaceShip* a, const RaceShip* b) { return a->place < b->place; });
    for (const RaceShip* ship : order) {
        bool bot = ship->bot;
        const PlayerState* player = PlayerOf(players, ship->id, &bot);
        // Skips a ship without a known player, as Sailrace does; the others keep their order.
        if (!player) continue;
        auto& added = *out.add_players();
        added.set_id(ship->id);
        FillProfile(*added.mutable_profile(), *player);
        added.set_distance(static_cast<std::int32_t>(ship->distance));
    }
    return Encode(out);
}

// Ranks by points, the highest first, with ties in the order given. Players at 10, 30 and 30 come
// out as second, third, first, so if the third is the owner, its position is 2.
Bytes LeaderBoard(const RacePlayers& players, std::int64_t owner) {
    std::vector<const PlayerState*> order;
    for (const auto& [player, bot] : players) order.push_back(&player);
    std::stable_sort(order.begin(), order.end(),
                     [](const PlayerState* a, const PlayerState* b) { return a->points > b->points; });
    sailrace::LeaderBoard out;
    for (std::size_t i = 0; i < order.size(); ++i) {
        auto& added = *out.add_items();
        FillProfile(*added.mutable_profile(), *order[i]);
        added.set_points(order[i]->points);
        if (order[i]->id == owner) {
            // Positions count from 1. An owner who is not among the players leaves both owner
            // fields unset.
            out.set_ownerpos(static_cast<std::int32_t>(i) + 1);
            out.set_ownerpoints(order[i]->points);
        }
    }
    return Encode(out);
}

Bytes BonusWheel(const WheelControl& control) {
    sailrace::BonusWheelControl out;
    out.set_timeout(control.timeoutMs);
    out.set_premium(control.premium);
    return Encode(out);
}

Bytes Ads(std::int64_t money, int energy) {
    sailrace::AdsControl out;
    out.set_money(money);
    out.set_energy(energy);
    return Encode(out);
}

Bytes Storage(const StorageData& data) {
    core::StorageData out;
    out.set_key(data.key);
    out.set_value(data.value);
    return Encode(out);
}

Bytes PushSettings(const std::vector<std::string>& disabled) {
    sailrace::PushSettings out;
    for (const auto& kind : disabled) out.add_disable(kind);
    return Encode(out);
}

Bytes InviteFriends(const std::vector<std::int64_t>& friends) {
    sailrace::InviteFriends out;
    for (auto id : friends) out.add_items(id);
    return Encode(out);
}

// The answer to a request: `request` is the id of the message answered and `code` its outcome.
// Parameters are pairs of text, so numbers must be turned into strings first, as the wheel does
// with its prize.
Bytes Result(int request, int code, const ResultParams& params) {
    core::Result out;
    out.set_request(request);
    out.set_code(code);
    for (const auto& [name, value] : params) {
        auto* param = out.add_params();
        param->set_name(name);
        param->set_value(value);
    }
    return Encode(out);
}

// As in the other parsers, an empty result means only that the body could not be read. The values
// are handed on as sent, so checking them is up to the caller.
std::optional<StorageData> ParseStorage(std::span<const std::uint8_t> body) {
    const auto in = Decode<core::StorageData>(body);
    if (!in) return std::nullopt;
    return StorageData{in->key(), in->value()};
}

std::optional<std::vector<std::string>> ParsePushSettings(std::span<const std::uint8_t> body) {
    const auto in = Decode<sailrace::PushSettings>(body);
    if (!in) return std::nullopt;
    std::vector<std::string> disabled;
    for (const auto& kind : in->disable()) {
        // Keeps the first of each kind, in the order sent: a, b, a becomes a, b. The search is
        // linear, which suits a short list.
        if (std::find(disabled.begin(), disabled.end(), kind) == disabled.end()) disabled.push_back(kind);
    }
    return disabled;
}

std::optional<ChangeProfile> ParseChangeProfile(std::span<const std::uint8_t> body) {
    const auto in = Decode<sailrace::ChangeProfile>(body);
    if (!in) return std::nullopt;
    // The braces fill the struct by position, so the values must follow the order of its members;
    // the same holds for the other parsers.
    return ChangeProfile{in->avatar(), in->name(), in->fblogout()};
}

std::optional<Page> ParsePage(std::span<const std::uint8_t> body) {
    const auto in = Decode<core::Page>(body);
    if (!in) return std::nullopt;
    // The items are copied into the page's own container, since the parsed message is gone when
    // this returns.
    return Page{in->id(), {in->items().begin(), in->items().end()}};
}

std::optional<UniquePage> ParseUniquePage(std::span<const std::uint8_t> body) {
    const auto in = Decode<core::UniquePage>(body);
    if (!in) return std::nullopt;
    return UniquePage{in->id(), {in->items().begin(), in->items().end()}};
}

std::optional<Purchase> ParsePurchase(std::span<const std::uint8_t> body) {
    const auto in = Decode<sailrace::Purchase>(body);
    if (!in) return std::nullopt;
    return Purchase{in->offerid(), in->transactionid()};
}

std::optional<Command> ParseCommand(std::span<const std::uint8_t> body) {
    const auto in = Decode<sailrace::Command>(body);
    if (!in) return std::nullopt;
    // The id may be any text; HandleCommand decides which commands exist.
    return Command{in->id(), in->value(), in->target()};
}

}  // namespace sr::server::wire
