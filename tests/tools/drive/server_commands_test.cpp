/*
 * Feeds command lines through RunServerCommand to a fake server and checks both what reached the
 * server and how failure is told. Words splits a line as scripts do, RunServerCommand checks the
 * words and calls one or more ServerSide methods, and FakeServer notes each call before answering
 * whether it applies. A failure can thus come from the words, with nothing noted, or from a server
 * that answered false, with the call noted; both arrive as a std::runtime_error.
 */
#include "drive/server_commands.h"

#include <utility>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "drive/script.h"

namespace sr::drive {
namespace {

using namespace std::chrono_literals;

/// Notes each arrangement; it refuses what a real server refuses (a row past the table, a player not there).
class FakeServer final : public ServerSide {
public:
    // Rows count from 0, so with 10 rows index 9 is the last accepted and 10 is refused.
    bool SetNextSpin(int index) override { return Note("spin " + std::to_string(index), index < rows); }
    bool SetCoins(std::int64_t coins) override { return Note("coins " + std::to_string(coins), joined); }
    bool SetEnergy(int energy) override { return Note("energy " + std::to_string(energy), joined); }
    bool Raid(bool robbery) override { return Note(robbery ? "robbery" : "attack", joined); }
    bool FinishRace(int place) override { return Note("finish " + std::to_string(place), joined); }
    bool FinishTournament(int place) override { return Note("tournament " + std::to_string(place), joined); }
    void PassTime(std::chrono::seconds time) override { Note("time " + std::to_string(time.count()), true); }
    bool FriendJoins(const std::string& name) override { return Note("friend " + name, joined); }
    void Drop() override { Note("drop", true); }
    void Stall(std::chrono::milliseconds time) override { Note("stall " + std::to_string(time.count()), true); }
    // The exchange stores the new state and returns the old one, so Down applies only to a running
    // server and Up only to a stopped one. Either way the state afterwards is the one asked for.
    bool Down() override { return Note("down", std::exchange(up, false)); }
    bool Up(bool newKey) override { return Note(newKey ? "up new-key" : "up", !std::exchange(up, true)); }
    void EditContent(const std::string& file, const std::string& pointer, const std::string& value) override {
        Note("content " + file + " " + pointer + " " + value, true);
    }

    int rows = 10;
    bool joined = true;
    bool up = true;
    std::vector<std::string> calls;

private:
    // The call is recorded even when it is refused, which lets a test tell a refusal by the server
    // from a line that never got there.
    bool Note(std::string call, bool applies) {
        calls.push_back(std::move(call));
        return applies;
    }
};

std::vector<std::string> Words(const std::string& line) {
    std::string error;
    return SplitWords(line, &error);
}

TEST(ServerCommands, ArrangeTheServerOrFailWithTheReason) {
    struct Case {
        const char* line;
        const char* call;   // what reached the server, empty for nothing
        const char* error;  // part of the failure, empty for success
    };
    // Amounts are converted on the way: 1.5 hours arrive as 1.5 * 3600 = 5400 seconds, and a stall
    // of 2.5 seconds as 2500 milliseconds. "spin 10" is noted and then refused, while "spin -1" is
    // turned down before any call. A friend's name may hold blanks.
    const Case cases[] = {
        {"spin 3", "spin 3", ""},
        {"spin 10", "spin 10", "no such row"},
        {"spin -1", "", "whole number"},
        {"spin 3 4", "", "usage"},
        {"coins 250000", "coins 250000", ""},
        {"energy 0", "energy 0", ""},
        {"energy 99999999999", "", "too large"},
        {"hours 1.5", "time 5400", ""},
        {"hours 1e9", "", "at most a year"},
        {"hours nan", "", "number of 0 or more"},
        {"drop", "drop", ""},
        {"drop now", "", "usage"},
        {"stall 2.5", "stall 2500", ""},
        {"stall 4000", "", "at most an hour"},
        {"raid attack", "attack", ""},
        {"raid robbery", "robbery", ""},
        {"raid", "", "usage"},
        {"friend Old Salt", "friend Old Salt", ""},
        {"friend", "", "usage"},
        {"raid fire", "", "usage"},
        {"", "", "usage"},
        {"up", "up", "already running"},
        {"down", "down", ""},
        {"restart new-key", "up new-key", ""},
        {"restart old-key", "", "usage"},
        {"content rooms.json /rooms/0/id cabin", "content rooms.json /rooms/0/id cabin", ""},
        {"content rooms.json /rooms/0/id", "", "usage"},
    };
    for (const auto& c : cases) {
        // A new server for each row, since "down" would otherwise change what later rows meet.
        FakeServer server;
        std::string error;
        try {
            RunServerCommand(Words(c.line), server);
        } catch (const std::runtime_error& e) {
            error = e.what();
        }
        // Only the last call is compared: "restart" goes down first and then up, and the row names
        // the second.
        const std::string call = server.calls.empty() ? "" : server.calls.back();
        EXPECT_EQ(call, c.call) << c.line;
        if (*c.error) {
            EXPECT_THAT(error, testing::HasSubstr(c.error)) << c.line;
        } else {
            EXPECT_EQ(error, "") << c.line;
        }
    }

    FakeServer stopped;
    stopped.up = false;
    EXPECT_THROW(RunServerCommand(Words("restart"), stopped), std::runtime_error);
    // This passes only if the failed restart left the server down, because Up is refused on a
    // running one.
    RunServerCommand(Words("up new-key"), stopped);
    EXPECT_EQ(stopped.calls.back(), "up new-key");

    FakeServer away;
    // Coins need a joined player, so the well-formed command still fails.
    away.joined = false;
    EXPECT_THROW(RunServerCommand(Words("coins 5"), away), std::runtime_error);
}

}  // namespace
}  // namespace sr::drive
