/*
 * Gives the meta tests a common ground: a running engine, one small configuration, a private
 * preferences folder, a manual clock and a way to deliver server messages. A test class derives
 * from the fixture, calls its SetUp first and then adds the managers it needs, since these read
 * the configuration loaded here. Push then plays the part of the network client, so managers are
 * exercised through their real message handlers.
 */
#pragma once

#include <filesystem>
#include <string>

#include <unistd.h>

#include "base/clock.h"
#include "base/json.h"
#include "config/game_model.h"
#include "engine/engine_fixture.h"
#include "net/client.h"
#include "platform/preferences.h"

namespace sr::testing {

/// Pets (one hidden), three level rows, two collections, and quests of the main, race and distance groups.
inline const char* const kMetaDocument = R"({
  "project": {
    "chests": [{"id": "Chest.Quest_1", "model": 21, "items": [{"type": "Energy", "count": 1500}]}, {"id": "Chest.set", "model": 22}],
    "pets": [{"id": "parrot", "cabin": 1}, {"id": "ghost", "cabin": 999}, {"id": "raccoon", "cabin": 2},
             {"id": "doggy", "cabin": 3}],
    "petsLevel": [{"level": 1, "exp": 0, "durationTime": 30}, {"level": 2, "exp": 50, "durationTime": 60},
                  {"level": 3, "exp": 120, "durationTime": 90}],
    "collections": [{"room": 0, "chest": 22, "items": [{"id": 1, "rarity": 2}, {"id": 2, "rarity": 3}]},
                    {"room": 1, "items": [{"id": 3, "rarity": 1}]}],
    "questGroups": [{"id": "MainQuests", "category": "Main"}, {"id": "Sailrace", "category": "Race"},
                    {"id": "Week.DistanceQuest", "category": "Race"}],
    "quests": [{"id": "m1", "group": "MainQuests", "value": 10, "chest": 21, "next": {"id": "m2", "group": "MainQuests", "value": 20}},
               {"id": "r1", "group": "Sailrace", "value": 5}, {"id": "r2", "group": "Sailrace", "value": 5},
               {"id": "d1", "group": "Week.DistanceQuest", "value": 100},
               {"id": "lost", "group": "NoSuchGroup", "value": 1}],
    "rewardMania": [{"id": "mania", "prize": 21}]
  }
})";

/// An engine with the configuration loaded, device preferences of the test's own, and the wall clock under the
/// test's hand. Messages reach the managers as the client hands them over.
class MetaTest : public EngineTest {
protected:
    // The folder name joins the process id and the test name, so tests running side by side in
    // separate processes do not share preferences. Anything left under that name is removed first.
    void SetUp() override {
        _folder =
            std::filesystem::temp_directory_path() / ("meta-test-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
        Preferences::UseFolder(_folder);
        clock = Clock::UseManual();
        ASSERT_TRUE(GameModel::LoadModel(Json::parse(kMetaDocument)));
    }
    // The engine is torn down before the folder is deleted, so the folder is still there for
    // whatever runs during the teardown.
    void TearDown() override {
        EngineTest::TearDown();
        std::filesystem::remove_all(_folder);
    }

    template <class M>
    static void Push(int id, const M& message) {
        // The message travels as bytes, so handlers parse it as they would a real one. The second
        // event follows the first, for listeners that wait until a message has been handled.
        const std::string body = message.SerializeAsString();
        Corvex::Client::OnHandleMessage.Raise(id, Corvex::Bytes(body.begin(), body.end()));
        Corvex::Client::AfterOnHandleMessage.Raise();
    }

    // Time stands under the test's control: a test calls Advance and then runs frames so that
    // countdowns notice it.
    std::shared_ptr<ManualTimeSource> clock;
    std::filesystem::path _folder;
    // Holds the subscriptions made by a test, tying their life to the fixture they capture.
    Scope _scope;
};

}  // namespace sr::testing
