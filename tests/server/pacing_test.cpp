#include <algorithm>
#include <cstdio>
#include <vector>

#include <gtest/gtest.h>

#include "base/random.h"
#include "server/content_document.h"
#include "server/rules/chests.h"
#include "server/rules/energy.h"
#include "server/rules/profiles.h"
#include "server/rules/raids.h"
#include "server/rules/spin.h"
#include "server/rules/upgrades.h"

namespace sr::server::test {
namespace {

using namespace std::chrono_literals;

// The player this balance is made for. They tap at bet 1; a plain spin (tap, reels, credit) takes 5 s, a spin that
// opens a raid or event scene 20 s, each upgrade tap 2 s and opening a chest 5 s: about 11 spins a minute. After
// every spin they open what chests they hold and buy while the coins cover it: the race's engine levels first once
// the room allows them, else the cheapest next level in the room. With no energy left they look in every minute
// and spin the free refill as soon as it comes.
constexpr auto kSpinTime = 5s;
constexpr auto kSceneTime = 20s;
constexpr auto kUpgradeTime = 2s;
constexpr auto kChestTime = 5s;
constexpr auto kWaitStep = 1min;
constexpr int kPlayers = 200;
constexpr auto kGiveUp = std::chrono::hours(3);

// The pacing the game aims at: the first room in about ten minutes, a race within the first half hour.
constexpr double kRoomMinutesLow = 7;
constexpr double kRoomMinutesHigh = 13;
constexpr double kRaceMinutesLimit = 30;

const TimePoint kStart = FromUnixMs(1'800'000'000'000);

struct Played {
    double firstRoomMinutes = -1;
    double raceMinutes = -1;
    int spins = 0;
};

double Minutes(TimePoint at) {
    return std::chrono::duration<double, std::ratio<60>>(at - kStart).count();
}

/// The engine level that opens the first race: the one that unblocks in the race room.
int RaceEngineLevel(const nlohmann::ordered_json& project) {
    const int activation = project.value("sailraceTutorActivation", 0);
    const auto& levels = project.at("ships").at(0).at("engineUpgrade").at("data");
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (levels[i].value("unblock", 0) == activation) return static_cast<int>(i);
    }
    return static_cast<int>(levels.size()) - 1;
}

bool RaceOpen(const PlayerState& state, const nlohmann::ordered_json& project, int raceLevel) {
    return state.ship.currentRoom >= project.value("sailraceTutorActivation", 0) &&
           state.ship.engine.level >= raceLevel;
}

/// Buys one level: the race's engine when the room allows it, else the cheapest next level of the room.
bool BuyOne(PlayerState& state, const nlohmann::ordered_json& project, int raceLevel) {
    if (state.ship.engine.level < raceLevel && Upgrade(state, project, UpgradeKind::Engine).done) return true;
    const auto& room = project.at("rooms").at(static_cast<std::size_t>(state.ship.currentRoom));
    std::int64_t cheapest = -1;
    std::optional<int> choice;  // a piece, or -1 for the wall
    auto consider = [&](const nlohmann::ordered_json& upgrade, int level, int which) {
        const auto& data = upgrade.at("data");
        if (level + 1 >= static_cast<int>(data.size())) return;
        const auto price = data[static_cast<std::size_t>(level + 1)].value("price", std::int64_t{0});
        if (cheapest < 0 || price < cheapest) cheapest = price, choice = which;
    };
    for (std::size_t i = 0; i < state.ship.pieces.size(); ++i) {
        consider(room.at("upgrades").at(i), state.ship.pieces[i].level, static_cast<int>(i));
    }
    consider(room.at("wallUpgrade"), state.ship.wall.level, -1);
    if (!choice || state.money < cheapest) return false;
    return *choice < 0 ? Upgrade(state, project, UpgradeKind::Wall).done
                       : Upgrade(state, project, UpgradeKind::Piece, *choice).done;
}

Played Play(const nlohmann::ordered_json& project, const DropTable& table, std::uint64_t seed) {
    SeededRandom random(seed);
    const EnergyRefill refill = EnergyRefill::FromProject(project);
    const int raceLevel = RaceEngineLevel(project);
    PlayerState state = NewPlayer("new", project, kStart);
    TimePoint now = kStart;
    Played played;
    while (now - kStart < kGiveUp && played.raceMinutes < 0) {
        CatchUpEnergy(state, refill, now);
        if (!Spin(state, project, table, 1, random, now)) {
            now += kWaitStep;  // out of energy: they look in again a minute later
            continue;
        }
        ++played.spins;
        const auto claim = AcquireSpin(state, table, now);
        now += kSpinTime;
        if (claim && StartRaid(state, *claim, project, random, now)) {
            now += kSceneTime - kSpinTime;
            switch (claim->row.resultType) {
                case SlotType::Attack: FinishAttack(state, 0); break;
                case SlotType::Robbery: FinishRobbery(state); break;
                default: FinishEvent(state, false, project, random); break;
            }
        }
        while (!state.chests.empty()) {
            const std::string chest = state.chests.front();  // opening it takes it off the list
            OpenChest(state, project, chest, random, now);
            now += kChestTime;
        }
        while (BuyOne(state, project, raceLevel)) {
            now += kUpgradeTime;
            if (played.firstRoomMinutes < 0 && state.ship.currentRoom > 0) played.firstRoomMinutes = Minutes(now);
        }
        if (RaceOpen(state, project, raceLevel)) played.raceMinutes = Minutes(now);
    }
    return played;
}

double Percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1))];
}

TEST(Pacing, ANewPlayerFinishesTheFirstRoomInAboutTenMinutesAndRacesWithinHalfAnHour) {
    const auto content = ContentDocument::Load(SAILRACE_CONTENT_DIR);
    const auto& project = content.Project();
    const auto table = DropTable::FromProject(project);
    std::vector<double> room, race, spins;
    int stuck = 0;
    for (std::uint64_t seed = 1; seed <= kPlayers; ++seed) {
        const Played played = Play(project, table, seed);
        if (played.firstRoomMinutes < 0 || played.raceMinutes < 0) {
            ++stuck;
            continue;
        }
        room.push_back(played.firstRoomMinutes);
        race.push_back(played.raceMinutes);
        spins.push_back(played.spins);
    }
    ASSERT_EQ(stuck, 0) << "players who never reached a race in " << kGiveUp.count() << " hours";
    std::printf("pacing over %d seeded players (bet 1, 5 s a spin, 20 s a scene):\n", kPlayers);
    std::printf("  first room: median %.1f min, 10%% %.1f, 90%% %.1f\n", Percentile(room, 0.5), Percentile(room, 0.1),
                Percentile(room, 0.9));
    std::printf("  first race: median %.1f min, 90%% %.1f, slowest %.1f; spins to it: median %.0f\n",
                Percentile(race, 0.5), Percentile(race, 0.9), Percentile(race, 1.0), Percentile(spins, 0.5));
    EXPECT_GE(Percentile(room, 0.5), kRoomMinutesLow);
    EXPECT_LE(Percentile(room, 0.5), kRoomMinutesHigh);
    EXPECT_LE(Percentile(race, 0.9), kRaceMinutesLimit);
}

}  // namespace
}  // namespace sr::server::test
