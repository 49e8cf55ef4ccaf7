#include "shop/ads_manager.h"

#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "platform/services/rewarded_video.h"

namespace sr {
namespace {

/// A video service whose events the test raises, in any order a real one might.
class FakeVideo final : public RewardedVideo {
public:
    void ValidateIntegration() override {}
    void Start(const std::string&) override {}
    [[nodiscard]] bool IsAvailable() const override { return available; }
    void Show() override { ++shown; }
    void SetPaused(bool) override {}
    void Reward() { _rewarded.Raise(); }
    void Close() { _closed.Raise(); }
    bool available = true;
    int shown = 0;
};

class AdsManagerTest : public testing::EngineTest {
protected:
    void SetUp() override {
        AdsManager::Service = &video;
        LiveRoot().Add<AdsManager>();
        Frames();
    }
    void TearDown() override {
        AdsManager::Service = nullptr;
        testing::EngineTest::TearDown();
    }
    std::optional<bool> Watch(const std::function<void()>& service) {
        std::optional<bool> answer;
        AdsManager::ShowRewardedAd().Subscribe(owner, [&](const bool& rewarded) { answer = rewarded; });
        service();
        Frames();
        return answer;
    }
    FakeVideo video;
    Scope owner;
};

TEST_F(AdsManagerTest, PaysOnlyAShowingThatWasWatchedThrough) {
    EXPECT_EQ(Watch([&] {
                  video.Reward();
                  video.Close();
              }),
              true);
    EXPECT_EQ(Watch([&] { video.Close(); }), false) << "left early";
    // A reward that comes after its showing has closed belongs to no showing: the next one, left early, is unpaid.
    EXPECT_EQ(Watch([&] {
                  video.Close();
                  video.Reward();
              }),
              false);
    EXPECT_EQ(Watch([&] { video.Close(); }), false) << "the late reward is not carried over";
    EXPECT_FALSE(AdsManager::IsActive.Get());
    EXPECT_EQ(video.shown, 4);
}

TEST_F(AdsManagerTest, AnswersAtOnceAndShowsNothingWithoutAVideo) {
    video.available = false;
    EXPECT_EQ(Watch([] {}), false);
    EXPECT_EQ(video.shown, 0);
    EXPECT_FALSE(AdsManager::IsActive.Get());
}

}  // namespace
}  // namespace sr
