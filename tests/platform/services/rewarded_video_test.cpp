/*
 * Follows LocalRewardedVideo from before its start through showings that are watched, left early
 * or refused. The fixture records its signals as words in one list, so a test can check their
 * order across different signals. Nothing is reported inside a call: the list changes when Frame
 * runs the main thread's queue.
 */
#include <gmock/gmock.h>

#include "platform/local/local_rewarded_video.h"
#include "services_fixture.h"

namespace sr {
namespace {

class RewardedVideoTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        _video.Rewarded().Subscribe(_scope, [this] { _events.push_back("rewarded"); });
        _video.Closed().Subscribe(_scope, [this] { _events.push_back("closed"); });
        _video.ShowFailed().Subscribe(_scope, [this](const std::string&) { _events.push_back("failed"); });
        _video.AvailabilityChanged().Subscribe(_scope, [this](bool on) { _events.push_back(on ? "on" : "off"); });
    }
    LocalRewardedVideo _video;
    std::vector<std::string> _events;
};

TEST_F(RewardedVideoTest, AnswersEveryShowingOnALaterFrame) {
    struct Case {
        const char* name;
        std::optional<std::size_t> button;  // none: no sheet is expected
        std::vector<std::string> events;
    };
    _video.Show();  // before the start: no video yet
    EXPECT_TRUE(_events.empty());
    Frame();
    EXPECT_THAT(_events, testing::ElementsAre("failed"));

    _video.Start("abcd1234");
    EXPECT_FALSE(_video.IsAvailable());
    Frame();
    EXPECT_TRUE(_video.IsAvailable());

    for (const Case& c : {Case{"watched", 0, {"rewarded", "closed"}}, Case{"left early", 1, {"closed"}}}) {
        // Drops what the start or the previous case recorded, so each comparison covers one
        // showing.
        _events.clear();
        _video.Show();
        auto sheet = _video.Sheets().Latest();
        ASSERT_TRUE(sheet) << c.name;
        _video.Show();  // a second showing while one is open fails, also later
        // Button 0 watches to the end and earns the reward before closing; button 1 only closes.
        ASSERT_TRUE(_video.Sheets().Answer(sheet->id, *c.button));
        EXPECT_TRUE(_events.empty()) << c.name;
        Frame();
        auto expected = c.events;
        // The refused second showing was queued before the sheet was answered, so its "failed"
        // comes first. For "watched" the full order is failed, rewarded, closed.
        expected.insert(expected.begin(), "failed");
        EXPECT_EQ(_events, expected) << c.name;
    }
}

}  // namespace
}  // namespace sr
