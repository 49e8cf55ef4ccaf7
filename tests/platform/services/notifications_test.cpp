/*
 * Checks how LocalNotificationCenter plans, cancels, fires and saves notifications, using a manual
 * clock so that no test waits. Time moves only through Advance, and FireDue then delivers what has
 * come due and writes pending changes. Building another center reads the file, which is how the
 * tests see what has been saved.
 */
#include <chrono>

#include <gmock/gmock.h>

#include "base/clock.h"
#include "platform/local/local_notification_center.h"
#include "services_fixture.h"

namespace sr {
namespace {

using namespace std::chrono_literals;
using NotificationsTest = ServicesTest;

// Fills in the fields these tests don't vary. The fire time uses the same tick count as
// Clock::LocalNow.
LocalNotification At(std::int64_t fireTime, std::string title) {
    return {.channelId = "general",
            .title = std::move(title),
            .text = "text",
            .smallIcon = "notification_icon",
            .largeIcon = "notification_icon_large",
            .fireTime = fireTime};
}

std::vector<std::string> Titles(const std::vector<FiredNotification>& list) {
    std::vector<std::string> titles;
    for (const auto& n : list) titles.push_back(n.notification.title);
    return titles;
}

TEST_F(NotificationsTest, KeepsThePlanAcrossRestartsAndShowsWhatFires) {
    auto clock = Clock::UseManual();
    const std::int64_t now = Clock::LocalNow();
    const std::int64_t minute = std::chrono::duration_cast<Ticks>(1min).count();
    {
        // FireDue isn't called in this block, so the plan reaches the file when the center is
        // destroyed at its end.
        LocalNotificationCenter center;
        EXPECT_FALSE(center.GetChannel("general"));
        center.RegisterChannel({"general", "Game Channel", "Game notifications", 3, true});
        const auto energy = center.Schedule(At(now + minute, "energy"));
        const auto race = center.Schedule(At(now + 2 * minute, "race"));
        const auto cancelled = center.Schedule(At(now + minute, "cancelled"));
        EXPECT_NE(energy, race);
        center.Cancel(cancelled);
        center.Cancel(12345);  // unknown: nothing
    }
    LocalNotificationCenter center;
    ASSERT_TRUE(center.GetChannel("general"));
    EXPECT_EQ(center.GetChannel("general")->name, "Game Channel");
    EXPECT_THAT(Titles(center.Planned()), testing::ElementsAre("energy", "race"));

    std::vector<std::string> shown;
    center.OnFired().Subscribe(_scope, [&](const FiredNotification& n) { shown.push_back(n.notification.title); });
    // At 61 seconds "energy", due at 60, has passed, while "race", due at 120, is still ahead.
    clock->Advance(61s);
    center.FireDue();
    EXPECT_THAT(shown, testing::ElementsAre("energy"));
    EXPECT_THAT(Titles(center.Planned()), testing::ElementsAre("race"));
    // A fresh center knows only the file, so the fired notification must already have been saved,
    // not merely announced.
    EXPECT_THAT(Titles(LocalNotificationCenter().Fired()), testing::ElementsAre("energy"));

    center.CancelAll();
    // This goes well past the time of "race"; the list of shown titles stays the same because
    // CancelAll removed it from the plan.
    clock->Advance(10min);
    center.FireDue();
    EXPECT_THAT(shown, testing::ElementsAre("energy"));
    // The clock source is global, so the manual one is taken out before the next test.
    Clock::SetSource(nullptr);
}

// Reminders are planned again every second or so: the file takes the latest plan at the next check, and not a
// write for each of them.
TEST_F(NotificationsTest, WritesRepeatedPlansAtTheNextCheck) {
    auto clock = Clock::UseManual();
    const std::int64_t minute = std::chrono::duration_cast<Ticks>(1min).count();
    LocalNotificationCenter center;
    std::int32_t id = 0;
    // Each round cancels the plan of the round before, so one remains after fifty, with the id
    // returned last.
    for (int i = 0; i < 50; ++i) {
        if (id != 0) center.Cancel(id);
        id = center.Schedule(At(Clock::LocalNow() + minute + i, "energy"));
    }
    // The plans so far exist only in the first center's memory, so a center built from the file
    // sees none.
    EXPECT_TRUE(LocalNotificationCenter().Planned().empty());
    // The clock hasn't moved and nothing is due; here the call matters only because it writes the
    // plan.
    center.FireDue();
    const auto planned = LocalNotificationCenter().Planned();
    ASSERT_EQ(planned.size(), 1u);
    EXPECT_EQ(planned[0].id, id);
    Clock::SetSource(nullptr);
}

}  // namespace
}  // namespace sr
