/*
 * Turns the video service's callbacks into shared state and one completion event, and a watched
 * video into a request to the game server. The reward callback only raises HasReward; the close
 * callback reads and clears it, then reports the outcome through OnComplete, which drops IsActive
 * and lets a waiting request go on. What a video is worth arrives separately from the server, and
 * an offer needs that worth, a loaded video and no running tutorial.
 */
#include "shop/ads_manager.h"

#include "base/log.h"
#include "platform/services/rewarded_video.h"
#include "protocol/message_ids.h"
#include "protocol/sailrace.pb.h"
#include "session/analyst.h"
#include "session/game_manager.h"
#include "ui/busy_ui.h"

namespace sr {
namespace {

constexpr int kPollFrames = 10;
// Names the game in the video service; a build setting of the real service.
constexpr const char* kAppKey = "sr7dash2";

using Velmora::Protocol::Messages;

Scope& Requests() {
    static Scope scope;
    return scope;
}

}  // namespace

Reactive<bool> AdsManager::IsLoad{false};
Reactive<bool> AdsManager::IsActive{false};
Reactive<bool> AdsManager::HasReward{false};
Command<bool> AdsManager::OnComplete;
Command<> AdsManager::OnChanged;
std::int64_t AdsManager::Money = 0;
int AdsManager::Energy = 0;

void AdsManager::Init() {
    // Closing and failing to show both end in OnComplete, so the active flag is lowered here for
    // either.
    OnComplete.Subscribe(*this, [](const bool&) { IsActive.Set(false); });
    if (!Service) return;
    Service->ValidateIntegration();
    Service->Rewarded().Subscribe(*this, [] {
        BusyUI::Hide();
        HasReward.Set(true);
    });
    Service->Closed().Subscribe(*this, [] {
        BusyUI::Hide();
        // Copied before the reset, so the flag is already down when listeners of OnComplete run.
        const bool rewarded = HasReward.Get();
        HasReward.Set(false);
        OnComplete.Execute(rewarded);
    });
    Service->ShowFailed().Subscribe(*this, [](const std::string& reason) {
        Log::Info("ads: the video could not be shown: {}", reason);
        BusyUI::Hide();
        HasReward.Set(false);
        OnComplete.Execute(false);
    });
    Service->AvailabilityChanged().Subscribe(*this, [](const bool& available) { IsLoad.Set(available); });
    Service->Start(kAppKey);
    // Polling sets the flag from the service itself, so it does not rest on the availability event
    // alone.
    EveryFrames(kPollFrames, [] { IsLoad.Set(Service && Service->IsAvailable()); });
}

void AdsManager::OnDestroy() {
    Corvex::MessageHandler::OnDestroy();
    // The flag is static and outlives this component, so it is lowered here.
    IsActive.Set(false);
}

void AdsManager::OnHandleMessage(int messageId, const Corvex::Bytes& data) {
    if (messageId != Messages::Ads) return;
    std::shared_ptr<Velmora::Protocol::AdsControl> control;
    try {
        control = Velmora::Protocol::AdsControl::ParseShared(
            std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    } catch (const std::exception& e) {
        Log::Error("ads: the video values are malformed and are dropped: {}", e.what());
        return;
    }
    // A negative worth becomes 0, which the checks below read as no offer.
    Money = std::max<std::int64_t>(0, control->Money());
    Energy = std::max(0, control->Energy());
    OnChanged.Execute();
}

bool AdsManager::CheckMoneyAd() {
    return IsLoad.Get() && !GameManager::InTutorial() && Money > 0;
}

bool AdsManager::CheckEnergyAd() {
    return IsLoad.Get() && !GameManager::InTutorial() && Energy > 0;
}

Observable<bool> AdsManager::ShowRewardedAd() {
    if (!Service || !Service->IsAvailable()) return Observable<bool>::Just(false);
    // A reward that came after an earlier showing had closed belongs to that showing, not to this one.
    HasReward.Set(false);
    BusyUI::Show();
    IsActive.Set(true);
    Service->Show();
    return Observable<bool>::From(OnComplete).First();
}

void AdsManager::Acquire(int message, const char* event) {
    // The callback ends its own subscription, which exists only once Subscribe returns, so both
    // reach it through a shared pointer.
    auto wait = std::make_shared<Subscription>();
    *wait = ShowRewardedAd().Subscribe(Requests(), [wait, message, event](const bool& rewarded) {
        wait->Dispose();
        if (!rewarded) return;
        Analyst::LogEvent(event, Json::object());
        Send(message);
    });
}

void AdsManager::AcquireMoneyAd() {
    Acquire(Messages::AcquireMoneyAd, "Ads_coin");
}

void AdsManager::AcquireEnergyAd() {
    Acquire(Messages::AcquireEnergyAd, "Ads_energy");
}

}  // namespace sr
