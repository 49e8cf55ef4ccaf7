/*
 * Exercises a message channel built on static state: a send publishes the id and payload, calls
 * the subscribers at once and clears both afterwards. A send may also park a response, which is
 * kept until someone runs it. Subscriptions are tied to a Scope and end with it.
 */
#include "config/message_system.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace sr {
namespace {

TEST(MessageSystem, DeliversTheMessageAndClearsItAfterwards) {
    Scope scope;
    std::vector<std::string> seen;
    MessageSystemHelper::OnMessageSubscribe(scope, [&](const std::string& id) {
        // The any_cast needs a payload sent as std::string. A plain literal would be stored as a
        // pointer and make the cast throw.
        seen.push_back(id + ":" + std::any_cast<std::string>(MessageSystem::Data) + ":" + *MessageSystem::Message);
        // A send from inside a handler is delivered before it returns, so both entries of "inner"
        // land between the two of "outer".
        if (id == "outer") MessageSystem::Send("inner", std::string("d2"));
        seen.push_back("after " + id);
    });
    MessageSystemHelper::OnMessageSubscribe(scope, "Client.Disconnected", [&] { seen.push_back("disconnected"); });
    MessageSystem::Send("outer", std::string("d1"));
    EXPECT_THAT(seen, testing::ElementsAre("outer:d1:outer", "inner:d2:inner", "after inner", "after outer"));
    EXPECT_FALSE(MessageSystem::Message);
    EXPECT_FALSE(MessageSystem::Data.has_value());
    MessageSystem::Send("CoreModel.BadConnection", std::string());
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "disconnected"), 0);
}

TEST(MessageSystem, TheParkedResponseRunsOnceAndMayParkAnother) {
    int runs = 0;
    MessageSystem::Send("CoreModel.BadConnection", {}, [&] {
        ++runs;
        // A retry that fails again parks a new response while the first one runs.
        MessageSystem::Send("CoreModel.BadConnection", {}, [&] { runs += 10; });
    });
    MessageSystem::Send("Other");  // no response: the parked one stays
    ASSERT_TRUE(MessageSystem::HasResponse());
    // The running response parks its successor, which must survive the end of the first. The count
    // goes 0, 1, 11, and a third run finds nothing and leaves it at 11.
    MessageSystem::RunResponse();
    EXPECT_EQ(runs, 1);
    MessageSystem::RunResponse();
    EXPECT_EQ(runs, 11);
    MessageSystem::RunResponse();
    EXPECT_EQ(runs, 11);
    EXPECT_FALSE(MessageSystem::HasResponse());
}

TEST(MessageSystem, SubscriptionsEndWithTheirOwner) {
    int calls = 0;
    {
        Scope scope;
        MessageSystemHelper::OnMessageSubscribe(scope, "Client.Disconnected", [&] { ++calls; });
        MessageSystem::Send("Client.Disconnected");
    }
    MessageSystem::Send("Client.Disconnected");
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace sr
