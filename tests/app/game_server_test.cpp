/*
 * Starts real game servers inside the test process, each on a data folder of its own under a
 * temporary root. The cases cover two servers competing for one folder, and a server that returns
 * to its earlier addresses after a restart.
 */
#include "app/game_server.h"

#include <filesystem>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/options.h"
#include "base/files.h"

namespace sr {
namespace {

class GameServerTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folders.
        _root = std::filesystem::temp_directory_path() / ("game-server-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_root);
    }
    void TearDown() override {
        // The data folder is a process-wide setting, so it is reset for whatever test runs next.
        SetDataFolder({});
        std::filesystem::remove_all(_root);
    }
    std::unique_ptr<GameServer> StartOn(const std::string& folder) {
        // Must precede the construction, because the default Options name no folder.
        SetDataFolder(_root / folder);
        return std::make_unique<GameServer>(Options{});
    }
    std::filesystem::path _root;
};

TEST_F(GameServerTest, ASecondGameOnTheSameDataFolderIsRefusedWithOneClearLine) {
    auto first = StartOn("one");
    try {
        StartOn("one");
        FAIL() << "a second server started on the same data folder";
    } catch (const std::runtime_error& error) {
        const std::string line = error.what();
        EXPECT_NE(line.find("another game is already running"), std::string::npos) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    }
    // The first one serves on.
    EXPECT_NE(first->GameUrl(), "tcp://127.0.0.1:0");
}

TEST_F(GameServerTest, AGameBesideAnotherTakesFreePortsAndComesBackOnThem) {
    auto first = StartOn("one");
    auto second = StartOn("two");
    EXPECT_NE(second->GameUrl(), first->GameUrl());
    EXPECT_NE(second->BaseUrl(), first->BaseUrl());
    const std::string game = second->GameUrl(), base = second->BaseUrl();
    // The old server has to end first, since a folder in use refuses a second one.
    second.reset();
    second = StartOn("two");
    EXPECT_EQ(second->GameUrl(), game);
    EXPECT_EQ(second->BaseUrl(), base);
}

}  // namespace
}  // namespace sr
