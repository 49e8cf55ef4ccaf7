/*
 * Drives the state machine with states that write each call into a shared log, next to the "panel"
 * entries of its callback. Delayed entries land in a queue instead of a real timer, so a test
 * decides with RunWaiting when they happen. Comparing the whole log then proves the order of
 * exits, panel calls and entries.
 */
#include "ship/homeship_state_machine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace sr {
namespace {

using testing::ElementsAre;

struct Journal : IState {
    std::string name;
    std::vector<std::string>* log;
    Journal(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
    void Enter() override { log->push_back(name + " enter"); }
    void Update(float) override { log->push_back(name + " update"); }
    void Exit() override { log->push_back(name + " exit"); }
};

class HomeshipStateMachineTest : public testing::Test {
protected:
    HomeshipStateMachineTest()
        : machine(
              [this](Seconds delay, std::function<void()> call) {
                  // Even a zero delay comes through here, so no state is entered before
                  // RunWaiting.
                  waiting.push_back({delay, std::move(call)});
              },
              [this] { log.push_back("panel"); }) {
        for (auto [state, name, delay] :
             {std::tuple{HomeshipState::Rooms, "rooms", 0.3}, std::tuple{HomeshipState::Engine, "engine", 0.3},
              std::tuple{HomeshipState::Attacked, "attacked", 0.0},
              std::tuple{HomeshipState::ToNextRoom, "next", 0.0}}) {
            machine.Add(state, std::make_unique<Journal>(name, &log), Seconds{delay});
        }
    }
    // Runs the waiting entries in the order their delays end.
    void RunWaiting() {
        // The sort must be stable: rooms and engine both wait 0.3, and the tests expect them in
        // the order they were asked for.
        std::stable_sort(waiting.begin(), waiting.end(), [](auto& a, auto& b) { return a.first < b.first; });
        // Moving the queue out leaves waiting empty, which a later check relies on, and lets a
        // call queue a new entry without disturbing this loop.
        auto calls = std::move(waiting);
        for (auto& [delay, call] : calls) call();
    }

    // The machine is declared last because its callbacks and states point at log and waiting,
    // which must be built before it and outlive it.
    std::vector<std::string> log;
    std::vector<std::pair<Seconds, std::function<void()>>> waiting;
    HomeshipStateMachine machine;
};

TEST_F(HomeshipStateMachineTest, ChangesAtOnceEntersAfterTheDelayAndIgnoresTheCurrentStateWithoutRefresh) {
    machine.Enter(HomeshipState::Rooms);
    machine.UpdateState(0.1f);  // current before its entry
    RunWaiting();
    machine.Enter(HomeshipState::Rooms);
    EXPECT_TRUE(waiting.empty());
    machine.Enter(HomeshipState::Attacked);
    machine.Enter(HomeshipState::Attacked, true);  // entered anew, not left
    RunWaiting();
    // The refresh adds a "panel" but no "attacked exit", and both Attacked entries still run.
    EXPECT_THAT(log, ElementsAre("panel", "rooms update", "rooms enter", "panel", "rooms exit", "panel",
                                 "attacked enter", "attacked enter"));
    EXPECT_EQ(machine.CurrentState(), HomeshipState::Attacked);
}

TEST_F(HomeshipStateMachineTest, LeavesTheEnginePanelAloneAroundTheMoveToTheNextRoom) {
    machine.Enter(HomeshipState::Rooms);
    machine.Enter(HomeshipState::ToNextRoom);
    machine.Enter(HomeshipState::Engine);
    // A later change does not cancel an entry still waiting: both run, in the order their delays end.
    RunWaiting();
    // Only the first change logs "panel"; going to ToNextRoom and leaving it do not. The zero
    // delay of "next" puts its entry ahead of the two that wait 0.3.
    EXPECT_THAT(log, ElementsAre("panel", "rooms exit", "next exit", "next enter", "rooms enter", "engine enter"));
}

}  // namespace
}  // namespace sr
