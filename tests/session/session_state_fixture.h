#pragma once

#include <filesystem>
#include <string>

#include <unistd.h>

#include "base/json.h"
#include "config/game_model.h"
#include "engine/engine_fixture.h"
#include "net/client.h"
#include "platform/preferences.h"

namespace sr::testing {

/// A small configuration: drop results, a shop offer, a subscription and a paid promo.
inline const char* const kSessionDocument = R"({
  "project": {
    "freeAddedSpinPeriod": 2,
    "dropResults": [{"slotType": "Coin", "resultType": "Coin", "countSlots": 3, "prizeCount": 100},
                    {"slotType": "Energy", "resultType": "Energy", "countSlots": 3, "prizeCount": 5}],
    "chests": [{"id": "Chest.churn_1", "model": 1}, {"id": "Chest.calm_1", "model": 2}],
    "shop": [{"id": "energy.2", "type": "Energy", "count": 100}],
    "promos": [{"id": "promo.pack", "price": 4.99}],
    "limited": [{"id": "adsDynamic"}]
  }
})";

/// An engine with the configuration loaded and the device preferences in a folder of the test's own. The game's
/// messages are handed to the managers as the client would hand them.
class SessionStateTest : public EngineTest {
protected:
    void SetUp() override {
        _folder =
            std::filesystem::temp_directory_path() / ("session-test-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
        Preferences::UseFolder(_folder);
        ASSERT_TRUE(GameModel::LoadModel(Json::parse(kSessionDocument)));
    }
    void TearDown() override {
        EngineTest::TearDown();
        std::filesystem::remove_all(_folder);
    }

    static void Push(int id, const std::string& body = {}) {
        Corvex::Client::OnHandleMessage.Raise(id, Corvex::Bytes(body.begin(), body.end()));
    }
    static void Result(int request, int code, Corvex::Params params = {}) {
        Corvex::Client::OnResult.Raise(request, code, params);
    }

    std::filesystem::path _folder;
    Scope _scope;
};

}  // namespace sr::testing
