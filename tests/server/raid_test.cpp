/*
 * Checks raids, the attacks, robberies and event cards that a spin can win, from single rule calls
 * up to a running server. StartRaid works out a raid from a Claim and keeps it in the player's
 * state; a Finish function later pays that stored raid, after which a repeat finds nothing to pay.
 * Some tests skip the draw and write a PendingRaid into `features` themselves to choose the card.
 * Others put a Game with a Recorder, or a LocalServer with a TestClient, around the same rules.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "protocol/core.pb.h"
#include "protocol/message_ids.h"
#include "protocol/sailrace.pb.h"
#include "server/content_document.h"
#include "server/game.h"
#include "server/player_store.h"
#include "server/rules/bots.h"
#include "server/rules/race.h"
#include "server/rules/raids.h"
#include "server/token_signer.h"
#include "server_fixture.h"

namespace sr::server::test {
namespace {

using namespace std::chrono_literals;
using Velmora::Protocol::Messages;

std::string_view Text(const Bytes& body) {
    return {reinterpret_cast<const char*>(body.data()), body.size()};
}

const auto kProject = nlohmann::ordered_json::parse(R"({
    "succeedAttackPrize": 600, "shieldAttackPrize": 150,
    "events": [{"type": "Treasure", "value": 700}, {"type": "Storm", "value": 3}]})");

TEST(Raids, AreCreditedOnceWhateverTheClientRepeats) {
    SeededRandom random(9);
    struct Case {
        SlotType kind;
        std::function<std::optional<RaidOutcome>(PlayerState&)> finish;
    };
    const Case cases[] = {
        {SlotType::Attack, [](PlayerState& s) { return FinishAttack(s, 2); }},
        {SlotType::Robbery, [](PlayerState& s) { return FinishRobbery(s); }},
        {SlotType::Event, [&](PlayerState& s) { return FinishEvent(s, false, kProject, random); }},
    };
    for (const auto& c : cases) {
        PlayerState state;
        // The claim is for three slots with a count of 100, at bet 2; the attack and robbery
        // amounts below follow from it.
        const Claim claim{DropRow{c.kind, c.kind, 3, 100, 1, std::nullopt}, 2};
        const auto raid = StartRaid(state, claim, kProject, random, TimePoint{});
        ASSERT_TRUE(raid);
        EXPECT_TRUE(IsBot(raid->target));
        const auto first = c.finish(state);
        ASSERT_TRUE(first) << static_cast<int>(c.kind);
        EXPECT_EQ(state.money, first->money);
        EXPECT_FALSE(c.finish(state)) << "a repeated report pays nothing";
        EXPECT_EQ(state.money, first->money);
        if (c.kind == SlotType::Robbery) {
            std::int64_t sum = 0;
            for (auto step : raid->steps) sum += step;
            EXPECT_EQ(raid->steps.size(), 3u);
            // The steps are at bet 1; the credit is the bet's share of them (no rooms: factor 1).
            EXPECT_EQ(raid->prize, sum * 2);
        }
        if (c.kind == SlotType::Attack) {
            // 100 at bet 2 is 200. A shield cuts the prize in the ratio of shieldAttackPrize to
            // succeedAttackPrize, 150 to 600, so a quarter is left: 50.
            EXPECT_EQ(raid->prize, raid->defended ? 50 : 200);
        }
        if (c.kind == SlotType::Event) {
            // `event` is a number for the card's type, not its position: Treasure is first in
            // kProject's list and yet is 6. Its value counts per bet, 700 * 2 = 1400.
            EXPECT_EQ(first->money, raid->event == 6 ? 1400 : 0);
        }
    }
    PlayerState state;
    EXPECT_FALSE(FinishAttack(state, 1)) << "no raid, no pay";
}

TEST(Raids, RunningPetsAndTheTargetsDogChangeWhatARaidPays) {
    // Every pet acts whenever it may, so each case shows the rule and not the dice.
    const auto project = nlohmann::ordered_json::parse(R"({
        "pets": [{"id": "parrot", "abilityChance": 1}, {"id": "raccoon", "abilityChance": 1},
                 {"id": "doggy", "abilityChance": 1, "abilityCoef": 0.5}],
        "subscriptions": [{"id": "vip", "attackRobberyPrize": 20}],
        "rooms": [{"multiplierPrizeSlotMachine": 1.5}]})");
    const TimePoint now = FromUnixMs(1'000'000);
    // Times are in milliseconds. `now` is 1,000,000, so a pet that ends at 2,000,000 is running
    // and one set to 0 has expired.
    const nlohmann::json running = {{"current", "parrot"}, {"expireAt", 2'000'000}};
    struct Case {
        const char* what;
        SlotType kind;
        std::string pet;
        bool petRunning;
        bool vip;
        std::int64_t target;
        int bet;
    };
    const Case cases[] = {
        {"the parrot bombs twice", SlotType::Attack, "parrot", true, false, 1, 2},
        {"a pet whose time ran out does nothing", SlotType::Attack, "parrot", false, false, 1, 2},
        {"the raccoon robs a fourth passenger", SlotType::Robbery, "raccoon", true, false, 1, 1},
        {"a subscription adds its percent", SlotType::Robbery, "", false, true, 1, 1},
        {"the dog keeps half, after bet and percent", SlotType::Robbery, "raccoon", true, true, 3, 2},
    };
    for (const auto& c : cases) {
        SeededRandom random(5);
        PlayerState state;
        // A target already held is the one raided, which lets each case decide whether there is a
        // dog to meet.
        state.features["target"] = c.target;
        state.features["pets"] = running;
        state.features["pets"]["current"] = c.pet;
        if (!c.petRunning) state.features["pets"]["expireAt"] = 0;
        if (c.vip) state.features["subscription"] = {{"id", "vip"}, {"expireAtMs", 3'000'000}};
        const auto raid =
            StartRaid(state, Claim{DropRow{c.kind, c.kind, 3, 100, 1, std::nullopt}, c.bet}, project, random, now);
        ASSERT_TRUE(raid) << c.what;
        std::int64_t sum = 0;
        for (auto step : raid->steps) sum += step;
        if (c.kind == SlotType::Attack) {
            // The parrot repeats only an attack that gets through, and whether the bot's shields
            // hold is left to the draw, so the expectation depends on `defended`.
            const bool parrot = c.petRunning && !raid->defended;
            EXPECT_EQ(raid->parrot, parrot) << c.what;
            const auto paid = FinishAttack(state, 0);
            ASSERT_TRUE(paid);
            // The stored prize is for one bomb; the doubling happens when the attack is finished.
            EXPECT_EQ(paid->money, raid->prize * (parrot ? 2 : 1)) << c.what;
            continue;
        }
        const bool raccoon = c.pet == "raccoon" && c.petRunning;
        const bool dog = FindBot(c.target)->dog;
        EXPECT_EQ(raid->raccoon, raccoon) << c.what;
        EXPECT_EQ(raid->doggy, dog) << c.what;
        EXPECT_EQ(raid->steps.size(), raccoon ? 4u : 3u) << c.what;
        // The order of rounding decides single coins. For a sum of 101 at bet 2 with subscription
        // and dog: 1.5 * 101 is cut to 151, times 2 is 302, plus a fifth (60) is 362, and the dog
        // keeps 181, which leaves 181. Applying the bet before the cut would start from 303 and
        // end at 182. The room factor is left out only at bet 1 without a subscription.
        std::int64_t total =
            c.bet > 1 || c.vip ? static_cast<std::int64_t>(1.5f * static_cast<float>(sum)) * c.bet : sum;
        if (c.vip) total += total / 5;
        if (dog) total -= total / 2;
        EXPECT_EQ(raid->prize, total) << c.what;
        EXPECT_EQ(FinishRobbery(state)->money, total) << c.what;
    }
}

TEST(Raids, AnAppliedEventCardActsOnCoinsOrShip) {
    const auto project = nlohmann::ordered_json::parse(R"({"events": [{"type": "Pirates"}, {"type": "Fire"},
        {"type": "Repair"}, {"type": "Treasure", "value": 700}, {"type": "Privateer", "value": 300}, {"type": "Offer"},
        {"type": "Storm"}]})");
    // What the cards do at bet 2: Pirates (7) take half, rounded down, 1001 - 500 = 501. Fire (10)
    // leaves both built pieces damaged and Repair (2) leaves none. Treasure (6) adds 700 * 2 and
    // Privateer (8) 300 * 2, giving 2401 and 1601. Offer (11) changes neither coins nor ship.
    struct Case {
        int event;
        std::int64_t money;
        int damaged;  // pieces damaged after it
        bool shipChanged;
    };
    // Before each card: 1001 coins, two built pieces of which one is damaged, bet 2.
    const Case cases[] = {{7, 501, 1, false},  {10, 1001, 2, true}, {2, 1001, 0, true},
                          {6, 2401, 1, false}, {8, 1601, 1, false}, {11, 1001, 1, false}};
    for (const auto& c : cases) {
        SeededRandom random(3);
        PlayerState state;
        state.money = 1001;
        // The first member is the level, where -1 means not built, and the second is the damage.
        state.ship.pieces = {{0, true, false}, {1, false, false}, {-1, false, false}};
        PendingRaid raid;
        raid.kind = SlotType::Event;
        raid.event = c.event;
        raid.bet = 2;
        state.features["raid"] = ToJson(raid);
        const auto outcome = FinishEvent(state, false, project, random);
        ASSERT_TRUE(outcome) << c.event;
        EXPECT_EQ(state.money, c.money) << c.event;
        EXPECT_EQ(outcome->shipChanged, c.shipChanged) << c.event;
        const auto damaged = std::count_if(state.ship.pieces.begin(), state.ship.pieces.end(),
                                           [](const ShipPart& piece) { return piece.damaged; });
        EXPECT_EQ(damaged, c.damaged) << c.event;
        EXPECT_LT(state.ship.pieces[2].level, 0) << "nothing unbuilt burns";
    }
    // Outside a race the race's cards never come up.
    SeededRandom random(8);
    // With equal chances one draw in seven would be a Storm if it were in the pack, so 40 draws
    // would miss it only about twice in a thousand runs.
    for (int i = 0; i < 40; ++i) {
        PlayerState state;
        const auto drawn = StartRaid(state, Claim{DropRow{SlotType::Event, SlotType::Event, 3, 1, 1, std::nullopt}, 1},
                                     project, random, TimePoint{});
        ASSERT_TRUE(drawn);
        EXPECT_NE(drawn->event, 3) << "Storm outside a race";
    }
}

TEST(Raids, ATargetPlayerGuardsWithTheirOwnShieldsAndDog) {
    const auto project = nlohmann::ordered_json::parse(R"({
        "succeedAttackPrize": 600, "shieldAttackPrize": 150,
        "pets": [{"id": "doggy", "abilityChance": 1, "abilityCoef": 0.5, "cabin": 5}]})");
    const TimePoint now = FromUnixMs(1'000'000);
    PlayerState target;
    target.id = 77;
    target.shields = 4;  // every shield stops an attack at four
    target.features["pets"] = {{"current", "doggy"}, {"expireAt", 2'000'000}};
    // Copied after the id is set, so both defenders answer to target 77 and differ only in shields
    // and in the pet's end.
    PlayerState idle = target;
    idle.shields = 0;
    idle.features["pets"]["expireAt"] = 0;
    struct Case {
        const char* what;
        const PlayerState* defender;
        bool guarded;
    };
    const Case cases[] = {{"shields and a running dog guard", &target, true},
                          {"no shield, a dog whose time ran out", &idle, false},
                          {"a target that was not read guards with nothing", nullptr, false}};
    for (const auto& c : cases) {
        SeededRandom random(6);
        PlayerState raider;
        raider.id = 5;
        raider.features["target"] = target.id;
        const auto attack = StartRaid(raider, Claim{DropRow{SlotType::Attack, SlotType::Attack, 3, 100, 1, {}}, 1},
                                      project, random, now, c.defender);
        ASSERT_TRUE(attack) << c.what;
        EXPECT_EQ(attack->target, target.id) << c.what;
        EXPECT_EQ(attack->defended, c.guarded) << c.what;
        EXPECT_EQ(attack->prize, c.guarded ? 25 : 100) << c.what;
        // The attack was never finished and is still held; it is cleared so that the robbery
        // starts with no raid pending.
        raider.features.erase("raid");
        // The raider's room is below the dog's cabin: that rule is a bot's, a player's dog guards while it runs.
        const auto robbery = StartRaid(raider, Claim{DropRow{SlotType::Robbery, SlotType::Robbery, 3, 100, 1, {}}, 1},
                                       project, random, now, c.defender);
        ASSERT_TRUE(robbery) << c.what;
        EXPECT_EQ(robbery->doggy, c.guarded) << c.what;
        std::int64_t sum = 0;
        for (auto step : robbery->steps) sum += step;
        // The dog's half is rounded down, so an odd sum favours the raider: of 101 the dog keeps
        // 50 and 51 are paid.
        EXPECT_EQ(robbery->prize, c.guarded ? sum - sum / 2 : sum) << c.what;
    }
}

/// Collects what a session sends, in place of a socket.
class Recorder : public Outbox {
public:
    void Send(Bytes frame) override { frames.push_back(std::move(frame)); }
    void Close() override {}
    /// The body of the last session frame of `messageId`, if any came.
    std::optional<Bytes> Last(int messageId) const {
        // The loop runs on after a match, so a later frame replaces an earlier one. A frame
        // without a body gives an empty Bytes, which differs from no frame at all.
        std::optional<Bytes> found;
        for (const auto& f : frames) {
            // Byte 3 is the opcode and bytes 4 and 5 hold the message id, high byte first: 0x20
            // and 0x01 make 8193. The size check comes first because the other conditions read up
            // to index 5; the body starts at index 6.
            if (f.size() >= 6 && f[3] == static_cast<std::uint8_t>(OpCode::SessionMessage) &&
                (f[4] << 8 | f[5]) == messageId)
                found = Bytes(f.begin() + 6, f.end());
        }
        return found;
    }
    std::vector<Bytes> frames;
};

TEST(Raids, AnAttackOnAnotherPlayerMeetsThatPlayersShields) {
    TempDir data;
    const auto document = ContentDocument::Load(SAILRACE_CONTENT_DIR);
    // The loop finds the first row of three Attack slots in the real content; its index is what
    // SetNextSpin takes. Looking it up keeps the test independent of the order of the rows, and
    // value() with a default tolerates rows that lack a field.
    int attackRow = -1;
    const auto& rows = document.Project()["dropResults"];
    for (std::size_t i = 0; i < rows.size() && attackRow < 0; ++i) {
        if (rows[i].value("resultType", "") == "Attack" && rows[i].value("countSlots", 0) == 3)
            attackRow = static_cast<int>(i);
    }
    ASSERT_GE(attackRow, 0);
    // Four shields or more stop every attack; none lets every one through.
    for (const int shields : {0, 10}) {
        // Each round has its own database, so both start with no players. The ids 1000 and 1001
        // below rest on that and on the defender signing in first.
        PlayerStore store(data.Path() / ("players" + std::to_string(shields) + ".sqlite"));
        const auto signer = TokenSigner::FromKeyFile(data.Path() / "key");
        GameOptions options;
        options.seed = 1;
        options.dev = true;
        Game game(document, store, signer, options);
        ASSERT_TRUE(std::holds_alternative<std::string>(game.SignIn(R"({"accessToken":"defender"})")));
        ASSERT_TRUE(std::holds_alternative<std::string>(game.SignIn(R"({"accessToken":"raider"})")));
        const std::int64_t defender = 1000, raider = 1001;
        // Written to the store before the raid, because the raid has to find the shields there:
        // the defender never joins the game.
        store.Update(defender, [&](PlayerState& s) {
            s.shields = shields;
            return true;
        });
        Recorder out;
        game.Join(raider, out);
        Bytes id(8);
        for (int i = 0; i < 8; ++i)
            id[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(defender >> (56 - 8 * i));
        // Revenge makes the named player the raider's target; the id travels as eight bytes,
        // highest first, so 1000 ends in 0x03 0xE8.
        game.Handle(raider, Messages::Revenge, id, out);
        ASSERT_TRUE(game.SetNextSpin(attackRow));
        game.Handle(raider, Messages::SlotMachineGenerate, Bytes{1}, out);
        game.Handle(raider, Messages::SlotMachineAcquire, {}, out);
        const auto attack = out.Last(Messages::Attack);
        ASSERT_TRUE(attack) << shields;
        const auto parsed = Velmora::Protocol::Attack::Parse(Text(*attack));
        // Checked besides the attack type, since a raid on some bot could show the same result by
        // chance.
        EXPECT_EQ(store.Load(raider)->features["raid"].value("target", std::int64_t{0}), defender) << shields;
        EXPECT_EQ(parsed.Type() == Velmora::Protocol::AttackType::AtDefend, shields > 0) << shields;
    }
}

TEST(Raids, ARaceCardMovesThePlayersRaceShip) {
    const auto project = nlohmann::ordered_json::parse(R"({"events": [{"type": "Boost", "value": 30},
        {"type": "Crash", "value": 20}, {"type": "Storm", "value": 40}, {"type": "Wind", "value": 300},
        {"type": "Hole", "value": 60}]})");
    // At bet 2 each value counts twice: Boost (0) gives 10 + 60 = 70 and Crash (1) 0 + 40 = 40
    // minutes, Storm (3) 500 - 80 = 420 and Hole (5) 500 - 120 = 380 miles. Wind (4) would reach
    // 500 + 600 = 1100 and is stopped at the finish, 1000.
    struct Case {
        int event;
        double distance, boost, crash;  // the player's race ship after the card, at bet 2
    };
    // Before each card: 500 of 1000 miles sailed, 10 boosted and no crashed minutes.
    const Case cases[] = {{0, 500, 70, 0}, {1, 500, 10, 40}, {3, 420, 10, 0}, {4, 1000, 10, 0}, {5, 380, 10, 0}};
    for (const auto& c : cases) {
        SeededRandom random(3);
        PlayerState state;
        state.id = 9;
        Race race;
        race.id = 1;
        race.distance = 1000;
        // The rival at 450 decides the place: at 420 or 380 the player falls to second, which
        // shows that a card ranks the ships anew at once.
        race.ships = {{4, true, 450, 60, 100, 0, 0}, {9, false, 500, 60, 100, 10, 0}};
        StoreRace(state, race);
        PendingRaid raid;
        raid.kind = SlotType::Event;
        raid.event = c.event;
        raid.bet = 2;
        state.features["raid"] = ToJson(raid);
        const auto outcome = FinishEvent(state, false, project, random);
        ASSERT_TRUE(outcome) << c.event;
        EXPECT_TRUE(outcome->raceChanged) << c.event;
        EXPECT_EQ(outcome->money, 0) << c.event;
        const auto after = CurrentRace(state).value();
        // The player's ship stands second in the list, so the card has to find it by the player's
        // id, 9, and not by position.
        const RaceShip& own = after.ships[1];
        EXPECT_EQ(own.distance, c.distance) << c.event;
        EXPECT_EQ(own.boost, c.boost) << c.event;
        EXPECT_EQ(own.crash, c.crash) << c.event;
        EXPECT_EQ(own.place, c.distance > 450 ? 1 : 2) << c.event;
        EXPECT_EQ(after.ships[0].distance, 450) << "a rival is not touched";
    }
    // Without a race the card changes nothing.
    SeededRandom random(3);
    PlayerState state;
    PendingRaid raid;
    raid.kind = SlotType::Event;
    raid.event = 4;
    state.features["raid"] = ToJson(raid);
    const auto outcome = FinishEvent(state, false, project, random);
    ASSERT_TRUE(outcome);
    // The outcome is there all the same, so the card counts as applied; raceChanged tells that no
    // ship moved.
    EXPECT_FALSE(outcome->raceChanged);
}

TEST(Raids, EventChancesCountOnlyTheCardsThePlayerCanDraw) {
    const auto project = nlohmann::ordered_json::parse(R"({"events": [{"type": "Treasure"}, {"type": "Boost"},
        {"type": "Pirates"}, {"type": "Treasure"}]})");
    PlayerState ashore;
    // Three cards are open ashore, two of them Treasure: 2/3 and 1/3. With a race Boost joins
    // them, and the four give 50, 25 and 25 percent. Repeats are merged at the position of the
    // first, and comparing the dumped text fixes order and rounding as well.
    EXPECT_EQ(EventOdds(ashore, project).dump(), R"({"Treasure":"66.7%","Pirates":"33.3%"})")
        << "a race card is not drawn without a race; a card listed twice counts twice";
    PlayerState sailing;
    sailing.id = 9;
    Race race;
    race.id = 1;
    race.distance = 1000;
    race.ships = {{9, false, 500, 60, 100, 0, 0}};
    StoreRace(sailing, race);
    EXPECT_EQ(EventOdds(sailing, project).dump(), R"({"Treasure":"50.0%","Boost":"25.0%","Pirates":"25.0%"})");
}

TEST(Raids, ANewTargetIsNeverTheOneJustRaided) {
    SeededRandom random(4);
    PlayerState state;
    // The first call picks a target and keeps it in the state, so asking again gives the same one
    // until NextTarget replaces it.
    auto last = CurrentTarget(state, random);
    EXPECT_EQ(CurrentTarget(state, random), last);
    for (int i = 0; i < 50; ++i) {
        const auto next = NextTarget(state, random);
        EXPECT_NE(next, last);
        last = next;
    }
}

TEST(Raids, AnEventRerollNeedsAFreeReroll) {
    SeededRandom random(2);
    PlayerState state;
    ASSERT_TRUE(StartRaid(state, Claim{DropRow{SlotType::Event, SlotType::Event, 3, 1, 1, std::nullopt}, 1}, kProject,
                          random, TimePoint{}));
    // With `true` the call asks for a re-roll and not for the card's effect. A refusal leaves the
    // pending card in place; a granted one takes one from `rerolls` and leaves a card that can
    // still be applied.
    EXPECT_FALSE(FinishEvent(state, true, kProject, random));
    state.features["rerolls"] = 1;
    EXPECT_TRUE(FinishEvent(state, true, kProject, random));
    EXPECT_EQ(state.features["rerolls"], 0);
    EXPECT_TRUE(FinishEvent(state, false, kProject, random)) << "the card is still there to apply";
}

TEST(Raids, AnAttackThroughTheSocketPaysOnceAndBringsTheNextTarget) {
    TempDir data, content;
    auto options = TestOptions(data, content);
    // The content has to be on disk before the server starts and reads it. A single row means that
    // every spin is an attack.
    std::ofstream(content.Path() / "slot.json") << R"({"dropResults": [
        {"slotType": "Attack", "resultType": "Attack", "countSlots": 3, "prizeCount": 600, "weight": 1}],
        "succeedAttackPrize": 600, "shieldAttackPrize": 150})";
    auto server = LocalServer::Start(options);
    TestClient client(server->Ports().game);
    client.SendLogin(SignIn(server->Ports().http, "raider"));
    const auto held = client.Until(OpCode::SessionMessage, Messages::Target);
    ASSERT_TRUE(held);
    ASSERT_TRUE(client.Until(OpCode::SessionMessage, Corvex::Messages::GetData));

    client.SendMessage(Messages::SlotMachineGenerate, Bytes{1});
    ASSERT_TRUE(client.Until(OpCode::SessionMessage, Messages::SlotMachineGenerate));
    client.SendMessage(Messages::SlotMachineAcquire);
    const auto attack = client.Until(OpCode::SessionMessage, Messages::Attack);
    ASSERT_TRUE(attack);
    const auto prize = Velmora::Protocol::Attack::Parse(Text(attack->body)).prize();
    // Whether the bot's shields hold is left to the draw, so the full and the shielded prize are
    // both allowed; the balance below uses the one that was sent.
    EXPECT_TRUE(prize == 600 || prize == 150) << prize;

    client.SendMessage(Messages::Attack, Bytes{2});
    client.SendMessage(Messages::Attack, Bytes{2});  // the client reports a cabin hit twice
    const auto result = client.Until(OpCode::SessionMessage, Corvex::Messages::Result);
    ASSERT_TRUE(result);
    const auto parsed = Corvex::Protocol::Result::Parse(Text(result->body));
    EXPECT_EQ(parsed.request(), Messages::Attack);
    ASSERT_EQ(parsed.params_size(), 1);
    EXPECT_EQ(parsed.params(0).value(), "2");
    const auto paid = client.Until(OpCode::SessionMessage, Messages::GameProfile);
    ASSERT_TRUE(paid);
    // The balance before the raid is 300, so this admits exactly one payment.
    EXPECT_EQ(Velmora::Protocol::GameProfile::Parse(Text(paid->body)).Money(), 300 + prize);
    const auto next = client.Until(OpCode::SessionMessage, Messages::Target);
    ASSERT_TRUE(next);
    EXPECT_NE(Velmora::Protocol::Target::Parse(Text(next->body)).profile().id(),
              Velmora::Protocol::Target::Parse(Text(held->body)).profile().id());
    EXPECT_FALSE(client.Until(OpCode::SessionMessage, Corvex::Messages::Result, 300ms)) << "the second hit is silent";
}

TEST(Raids, ABoughtRerollIsToldSpentAndARefusedOneGivesTheCardBack) {
    TempDir data, content;
    auto options = TestOptions(data, content);
    std::ofstream(content.Path() / "slot.json") << R"({"dropResults": [
        {"slotType": "Event", "resultType": "Event", "countSlots": 3, "prizeCount": 1, "weight": 1}]})";
    std::ofstream(content.Path() / "shop.json") << R"({"shop": [
        {"id": "reroll.1", "type": "Reroll", "count": 1, "google": "reroll.1", "price": 0.99}]})";
    auto server = LocalServer::Start(options);
    TestClient client(server->Ports().game);
    client.SendLogin(SignIn(server->Ports().http, "sailor"));
    ASSERT_TRUE(client.Until(OpCode::SessionMessage, Corvex::Messages::GetData));
    client.SendMessage(Messages::SlotMachineGenerate, Bytes{1});
    ASSERT_TRUE(client.Until(OpCode::SessionMessage, Messages::SlotMachineGenerate));
    client.SendMessage(Messages::SlotMachineAcquire);
    ASSERT_TRUE(client.Until(OpCode::SessionMessage, Messages::Event));

    // The bought re-roll is spent on the card at once: the profile after the answer has none left.
    Velmora::Protocol::Purchase purchase;
    purchase.set_offerid("reroll.1");
    purchase.set_transactionid("tx-reroll");
    const std::string body = purchase.SerializeAsString();
    client.SendMessage(Messages::Buy, Bytes(body.begin(), body.end()));
    // The order matters: the new card comes ahead of the Result, and the profile follows with the
    // re-roll already taken off.
    ASSERT_TRUE(client.Until(OpCode::SessionMessage, Messages::Event));
    ASSERT_TRUE(client.Until(OpCode::SessionMessage, Corvex::Messages::Result));
    const auto after = client.Until(OpCode::SessionMessage, Messages::GameProfile);
    ASSERT_TRUE(after);
    EXPECT_EQ(Velmora::Protocol::GameProfile::Parse(Text(after->body)).rerolls(), 0);

    // A free re-roll without one left is refused, and the card held comes back instead of nothing.
    client.SendMessage(Messages::Event, Bytes{0});
    EXPECT_TRUE(client.Until(OpCode::SessionMessage, Messages::Event));
}

}  // namespace
}  // namespace sr::server::test
