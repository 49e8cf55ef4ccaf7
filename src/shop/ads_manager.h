#pragma once

#include <cstdint>

#include "base/observable.h"
#include "base/reactive.h"
#include "net/message_handler.h"

namespace sr {

class RewardedVideo;

/// Rewarded videos for coins and energy. The game server says what a video is worth (8327); the video service
/// shows it, and once a video has been watched through the server is asked for the reward (8328 coins, 8329
/// energy). Its state is static, for the whole run; the component hears the server and polls the service.
class AdsManager : public Corvex::MessageHandler {
public:
    /// The video service; set by the app before the first scene, null where the platform has none.
    static inline RewardedVideo* Service = nullptr;

    static Reactive<bool> IsLoad;
    static Reactive<bool> IsActive;
    static Reactive<bool> HasReward;
    /// The end of each showing: true when the video was watched through.
    static Command<bool> OnComplete;
    static Command<> OnChanged;
    static std::int64_t Money;
    static int Energy;

    [[nodiscard]] static bool CheckMoneyAd();
    [[nodiscard]] static bool CheckEnergyAd();
    /// One value: whether the video was watched through. False at once when none is available.
    [[nodiscard]] static Observable<bool> ShowRewardedAd();
    static void AcquireMoneyAd();
    static void AcquireEnergyAd();

protected:
    void Init() override;
    void OnHandleMessage(int messageId, const Corvex::Bytes& data) override;
    void OnDestroy() override;

private:
    static void Acquire(int message, const char* event);
};

}  // namespace sr
