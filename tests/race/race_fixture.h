#pragma once

#include <filesystem>
#include <string>

#include <unistd.h>

#include "base/clock.h"
#include "base/json.h"
#include "base/random.h"
#include "config/game_model.h"
#include "engine/engine_fixture.h"
#include "net/client.h"
#include "platform/preferences.h"
#include "protocol/sailrace.pb.h"

namespace sr::testing {

/// Two leagues, fuel and boost settings, and two tournaments whose ids overlap, with one step ladder.
inline const char* const kRaceDocument = R"({
  "project": {
    "fuelTime": 30, "boost": 40, "sailraceTutorActivation": 2,
    "chests": [{"id": "t1.3", "model": 11}, {"id": "t10.3", "model": 12}, {"id": "step", "model": 13}],
    "leagues": [{"type": "Losers", "distance": 1000}, {"type": "IronLeague", "distance": 0}],
    "tournaments": [{"id": "t1", "rules": [{"type": "TourCoin", "prize": 5}]},
                    {"id": "t10", "rules": [{"type": "TourCoin", "prize": 7}]}],
    "tournamentSteps": [
      {"id": "ladder", "steps": [{"value": 100, "prize": 13}, {"value": 200}, {"value": 300, "final": true},
                                 {"value": 400}, {"value": 500, "final": true}]},
      {"id": "empty", "steps": []}, {"id": "long", "steps": [{"value": 2000, "final": true}]}]
  }
})";

/// An engine with the race configuration, device preferences in a folder of the test's own, the wall clock
/// under the test's hand and a fixed random source. Messages reach the managers as the client hands them over.
class RaceTest : public EngineTest {
protected:
    static constexpr std::int64_t kOwnId = 7;

    void SetUp() override {
        _folder =
            std::filesystem::temp_directory_path() / ("race-test-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
        Preferences::UseFolder(_folder);
        clock = Clock::UseManual();
        Random::SetEngine(std::make_unique<SeededRandom>(3));
        Corvex::Client::Id = kOwnId;
        ASSERT_TRUE(GameModel::LoadModel(Json::parse(kRaceDocument)));
    }
    void TearDown() override {
        EngineTest::TearDown();
        std::filesystem::remove_all(_folder);
    }

    template <class M>
    static void Push(int id, const M& message) {
        const std::string body = message.SerializeAsString();
        Corvex::Client::OnHandleMessage.Raise(id, Corvex::Bytes(body.begin(), body.end()));
    }

    /// A race ship: a player's (bot or not) with points, distance and place.
    static void AddShip(Velmora::Protocol::Sailrace& race, std::int64_t id, bool bot, int points, int distance,
                        int place = 0) {
        auto* ship = race.Ships().Add();
        ship->MutableTarget()->SetBot(bot);
        ship->MutableTarget()->MutableProfile()->SetId(id);
        ship->MutableTarget()->MutableProfile()->SetPoints(points);
        ship->SetDistance(distance);
        ship->SetPlace(place);
    }

    std::shared_ptr<ManualTimeSource> clock;
    std::filesystem::path _folder;
    Scope _scope;
};

}  // namespace sr::testing
