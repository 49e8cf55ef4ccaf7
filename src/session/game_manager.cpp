/*
 * Turns server messages into the shared game state that other features read and subscribe to.
 * `OnHandleMessage` parses each body and then sets a reactive value or executes a command. A
 * profile goes through `HandleGameProfile`, which replaces `Data` and publishes its parts in a
 * fixed order, so subscribers of an early part can still meet older values of a later one. Times
 * left arrive as durations, are stored as instants and are counted down by `UpdateTimers`.
 * `OnDisconnect` clears what belongs to the session but keeps the last profile.
 */
#include "session/game_manager.h"

#include <algorithm>

#include "base/clock.h"
#include "base/log.h"
#include "config/game_model.h"
#include "config/records/enum_names.h"
#include "config/records/m_chest.h"
#include "config/records/m_daily_bonus.h"
#include "config/records/m_dropped_result.h"
#include "config/records/m_game_item.h"
#include "config/records/m_offer.h"
#include "config/records/m_project.h"
#include "config/settings_manager.h"
#include "engine/scene/node.h"
#include "protocol/message_ids.h"
#include "protocol/sailrace.pb.h"
#include "session/analyst.h"
#include "session/purchase_log.h"

namespace sr {

constexpr int kTimerFrames = 10;
constexpr std::int32_t kInteractivePrizeChance = 100;

using Messages = Velmora::Protocol::Messages;

GameManager* GameManager::Instance = nullptr;
GameManager::Profile GameManager::Data;
Reactive<GameManager::Profile> GameManager::RxData;
Reactive<int> GameManager::Energy{0};
Reactive<int> GameManager::EnergyLimit{0};
Reactive<int> GameManager::Shields{0};
Reactive<std::int64_t> GameManager::Money{0};
Reactive<std::string> GameManager::Tutorial{std::string()};
Reactive<Protocol::League> GameManager::League{Protocol::League::Losers};
Reactive<std::vector<Protocol::NewsItem>> GameManager::News;
Reactive<std::vector<std::string>> GameManager::PurchaseArticles{std::vector<std::string>()};
Reactive<bool> GameManager::IsSubscribe{false};
Reactive<std::int64_t> GameManager::TimeFreeAddedSpin{0};
Reactive<GameManager::TimeLeft> GameManager::RxDailyMoneyTime{std::nullopt};
Reactive<GameManager::TimeLeft> GameManager::RxSubscriptionExpireAt{std::nullopt};
// These two hold instants in UTC ticks; the reactive pair above holds the time left, which
// `UpdateTimers` derives from them.
std::optional<std::int64_t> GameManager::DailyMoneyTime;
std::optional<std::int64_t> GameManager::SubscriptionExpireAt;
Reactive<MChest*> GameManager::ChurnChest{nullptr};
Reactive<MChest*> GameManager::CalmChest{nullptr};
Reactive<bool> GameManager::Sale{false};
Reactive<std::shared_ptr<MGameItem>> GameManager::InteractivePrize{nullptr};
Reactive<std::shared_ptr<Protocol::PushSettings>> GameManager::PushSettings;
Reactive<std::shared_ptr<Protocol::Target>> GameManager::Target;
Command<std::shared_ptr<const MDroppedResult>> GameManager::DroppedResult;
Command<std::shared_ptr<Protocol::Chest>> GameManager::OnOpenChest;
Command<std::shared_ptr<Protocol::Attack>> GameManager::OnAttack;
Command<std::shared_ptr<Protocol::Robbery>> GameManager::OnRobbery;
Command<std::shared_ptr<Protocol::Event>> GameManager::OnEvent;
Command<std::shared_ptr<Protocol::Grab>> GameManager::OnGrab;
Command<std::shared_ptr<Protocol::Targets>> GameManager::OnTargets;
Command<std::shared_ptr<Protocol::Targets>> GameManager::OnFbTargets;
Command<> GameManager::OnChanged;
Command<const MSubscription*> GameManager::OnSubscriptionBought;
Command<const MPurchase*> GameManager::OnPurchaseRecovered;
Json GameManager::SpinProperties = Json::object();
std::vector<std::string> GameManager::FriendIds;
std::function<std::string()> GameManager::MainQuestId;
std::function<std::int64_t()> GameManager::MinUpgradePrice;
std::function<bool()> GameManager::RaceRunning;

namespace {

std::vector<Ref<Node>>& DisableWhenSubscription() {
    static std::vector<Ref<Node>> nodes;
    return nodes;
}

void ShowWhenNoSubscription(bool subscribed) {
    auto& nodes = DisableWhenSubscription();
    // The list outlives the scenes whose nodes it holds, so dead references are removed before the
    // loop dereferences the rest.
    std::erase_if(nodes, [](const Ref<Node>& n) { return !n.Alive(); });
    for (auto& node : nodes) node->SetActive(!subscribed);
}

// Either name counts as the end of the tutorial.
bool TutorialDone(const std::string& step) {
    return step == "MainFinal" || step == "Final";
}

template <class M>
std::shared_ptr<M> ParseBody(const Corvex::Bytes& data) {
    // Reads the bytes in place as text, so `data` must stay alive during the parse.
    return M::ParseShared(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

MChest* FirstChestContaining(const Protocol::GameProfile& profile, std::string_view part) {
    if (!GameModel::Project) return nullptr;
    // The profile's order decides: the first id with the part anywhere in it ends the search, even
    // when the configuration has no chest to return for it.
    for (const auto& id : profile.Chests()) {
        if (id.find(part) != std::string::npos) return GameModel::Project->Chest(id);
    }
    return nullptr;
}

GameManager::TimeLeft Left(const std::optional<std::int64_t>& moment) {
    if (!moment) return std::nullopt;
    const std::int64_t left = *moment - Clock::UtcNow();
    // A moment that has passed reads the same as none at all.
    if (left <= 0) return std::nullopt;
    // Rounds down to whole milliseconds: 25,000 ticks give 2 ms, and less than one millisecond
    // gives 0 ms, which is still a value and not null.
    return std::chrono::duration_cast<std::chrono::milliseconds>(Ticks(left));
}

// The server sends how long is left, not when it ends. Adding that to the device's clock gives an
// instant to count down to: 1,500 ms become 15,000,000 ticks from now.
std::int64_t FromNowMs(std::int64_t milliseconds) {
    return Clock::UtcNow() + std::chrono::duration_cast<Ticks>(std::chrono::milliseconds(milliseconds)).count();
}

}  // namespace

// --- Questions -----------------------------------------------------------------------------------------------

bool GameManager::InTutorial() {
    // No profile and an empty step both count as being outside the tutorial.
    return Data && !Data->Tutorial().empty() && !TutorialDone(Data->Tutorial());
}

bool GameManager::InMainTutorial() {
    return Data && Data->InMainTutorial() && !TutorialDone(Data->Tutorial());
}

// Needs both the profile, for the id, and the configuration, for the record; without either there
// is no subscription.
MSubscription* GameManager::Subscription() {
    if (!Data || !Data->HasSubscription() || !GameModel::Project) return nullptr;
    return GameModel::Project->Subscription(Data->Subscription().Id());
}

bool GameManager::CheckNews(Protocol::NewsType type) {
    if (!Data) return false;
    return std::any_of(Data->News().begin(), Data->News().end(),
                       [type](const Protocol::NewsItem& item) { return item.Type() == type; });
}

bool GameManager::IsBought(const std::string& id) {
    // The list is empty until the first profile fills it, so nothing counts as bought before then.
    const auto& bought = PurchaseArticles.Get();
    return std::find(bought.begin(), bought.end(), id) != bought.end();
}

bool GameManager::CheckLimited(const MOffer& offer) {
    // True means that the offer has not been completed, and without a profile nothing has been.
    if (!Data) return true;
    const auto& done = Data->CompleteOffers();
    return std::none_of(done.begin(), done.end(), [&](const std::string& id) { return id == offer.Id; });
}

std::int64_t GameManager::DynamicOfferMoney() {
    // Half the lowest upgrade price, rounded down: 1,001 gives 500. A price of 1, or no price
    // function, gives 0, which `CheckDynamic` takes as no offer.
    return MinUpgradePrice ? MinUpgradePrice() / 2 : 0;
}

bool GameManager::CheckDynamic() const {
    if (DynamicOfferMoney() <= 0 || !GameModel::Project) return false;
    const MLimitedOffer* offer = GameModel::Project->LimitedOffer("adsDynamic");
    return offer && CheckLimited(*offer);
}

Observable<MChest*> GameManager::DailyBonus() {
    return Observable<Profile>::From(RxData)
        .Filter([](const Profile& p) {
            if (!p || !GameModel::Project) return false;
            // The order of the configuration decides, not that of the profile: with bonuses A and
            // B configured and chests B and A held, the result is A.
            for (const auto& bonus : GameModel::Project->DailyBonus) {
                if (!bonus->Prize) continue;
                const auto& chests = p->Chests();
                if (std::find(chests.begin(), chests.end(), bonus->Prize->Id) != chests.end()) return true;
            }
            return false;
        })
        .Map([](const Profile& p) -> MChest* {
            // Relies on the filter above, which lets a profile through only when the configuration
            // is there and a prize matches. Both searches must keep the same rule, or this one
            // could end in null.
            for (const auto& bonus : GameModel::Project->DailyBonus) {
                if (!bonus->Prize) continue;
                const auto& chests = p->Chests();
                if (std::find(chests.begin(), chests.end(), bonus->Prize->Id) != chests.end()) return bonus->Prize;
            }
            return nullptr;
        });
}

Observable<MChest*> GameManager::SubscribeWhenChest(std::string prefix) {
    // The search is shared by the filter and the map, and each keeps its own copy because they run
    // long after this call has returned. Here the profile's order decides which chest is taken.
    auto first = [prefix = std::move(prefix)](const Profile& p) -> std::optional<std::string> {
        if (!p) return std::nullopt;
        for (const auto& id : p->Chests()) {
            if (id.starts_with(prefix)) return id;
        }
        return std::nullopt;
    };
    return Observable<Profile>::From(RxData)
        .Filter([first](const Profile& p) { return first(p).has_value(); })
        .Map([first](const Profile& p) -> MChest* {
            // The filter has already found an id for this profile, so the optional holds a value.
            // The chest itself can still be null without a configuration.
            return GameModel::Project ? GameModel::Project->Chest(*first(p)) : nullptr;
        });
}

void GameManager::AddToDisableWhenSubscription(const std::vector<Ref<Node>>& nodes) {
    const bool subscribed = Data && Data->HasSubscription();
    for (const auto& node : nodes) {
        if (!node.Alive()) continue;
        DisableWhenSubscription().push_back(node);
        // A node added late takes the current state at once; later profiles switch it through
        // `ShowWhenNoSubscription`.
        node->SetActive(!subscribed);
    }
}

// --- The component -------------------------------------------------------------------------------------------

void GameManager::Init() {
    Instance = this;
    EveryFrames(kTimerFrames, [this] { UpdateTimers(); });
    // The switched-off push kinds live on the server: the settings take the first list it pushes, and send the whole
    // list back whenever the player changes a switch.
    PushSettings.Subscribe(*this, [](const std::shared_ptr<Protocol::PushSettings>& settings) {
        // Before the server's first list the value is null, and the settings must not take that
        // for an empty list.
        if (!settings) return;
        std::vector<std::string> disabled;
        for (const auto& kind : settings->Disable()) disabled.push_back(kind);
        SettingsManager::Instance().TakePushSettings(disabled);
    });
    SettingsManager::OnDisablePush.Subscribe(*this,
                                             [](const std::vector<std::string>& disabled) { DisablePush(disabled); });
}

void GameManager::OnDestroy() {
    MessageHandler::OnDestroy();
    // An instance that has registered since keeps its place.
    if (Instance == this) Instance = nullptr;
}

void GameManager::OnHandleMessage(int messageId, const Corvex::Bytes& data) {
    switch (messageId) {
        case Messages::PushSettings: PushSettings.Set(ParseBody<Protocol::PushSettings>(data)); break;
        case Messages::GameProfile: {
            auto profile = ParseBody<Protocol::GameProfile>(data);
            const auto period = GameModel::Project ? GameModel::Project->FreeAddedSpinPeriod : std::chrono::minutes(0);
            // The profile's value is taken as time already passed and is subtracted from the
            // period: with a period of 30 minutes and 600,000 ms, 20 minutes are left. A value
            // beyond the period gives a moment in the past, which `UpdateTimers` shows as 0.
            const auto left =
                std::chrono::duration_cast<Ticks>(period) -
                std::chrono::duration_cast<Ticks>(std::chrono::milliseconds(profile->TimeFreeAddedSpin()));
            _timeFreeAddedSpin = Clock::LocalNow() + left.count();
            // Moves the profile away, so everything read from it here has to come before.
            HandleGameProfile(std::move(profile));
            break;
        }
        case Messages::SlotMachineGenerate: HandleDroppedResult(data); break;
        case Messages::OpenChest: {
            auto chest = ParseBody<Protocol::Chest>(data);
            const bool coupon = std::any_of(chest->Items().begin(), chest->Items().end(), [](const auto& item) {
                return item.Type() == static_cast<int>(ItemType::Coupon);
            });
            // Set before the chest is announced, so that its subscribers already find the sale on.
            // It stays on until `OnDisconnect` clears it.
            if (coupon) Sale.Set(true);
            OnOpenChest.Execute(chest);
            break;
        }
        case Messages::Target: Target.Set(ParseBody<Protocol::Target>(data)); break;
        case Messages::Attack: {
            auto attack = ParseBody<Protocol::Attack>(data);
            // The prize has to be among the properties before `LogSpin` passes them on.
            SpinProperties["prize_value"] = attack->Prize();
            LogSpin();
            OnAttack.Execute(attack);
            break;
        }
        case Messages::Robbery: {
            auto robbery = ParseBody<Protocol::Robbery>(data);
            SpinProperties["prize_value"] = robbery->TotalPrize();
            LogSpin();
            OnRobbery.Execute(robbery);
            break;
        }
        case Messages::Grab: OnGrab.Execute(ParseBody<Protocol::Grab>(data)); break;
        case Messages::Event: {
            auto event = ParseBody<Protocol::Event>(data);
            SpinProperties["prize_type"] = EnumText::Name(static_cast<EventType>(event->Type()));
            LogSpin();
            OnEvent.Execute(event);
            break;
        }
        case Messages::Targets: OnTargets.Execute(ParseBody<Protocol::Targets>(data)); break;
        case Messages::FbTargets: OnFbTargets.Execute(ParseBody<Protocol::Targets>(data)); break;
        case Messages::InteractivePrize: {
            const auto item = ParseBody<Protocol::GameItem>(data);
            // The prize is no row of the configuration, so a new item is built from the type and
            // count sent, with a fixed chance.
            InteractivePrize.Set(
                std::make_shared<MGameItem>(static_cast<ItemType>(item->Type()), static_cast<int>(item->Count()),
                                            static_cast<float>(kInteractivePrizeChance), std::string()));
            break;
        }
        default: break;
    }
}

void GameManager::HandleDroppedResult(const Corvex::Bytes& data) {
    // The index comes from the server: a short body or a row the table lacks publishes nothing, and the slot
    // machine's own time-out stops the reels.
    if (data.size() < 4) {
        Log::Error("spin result: a body of {} bytes holds no index", data.size());
        return;
    }
    const std::int32_t index = Corvex::MessagesUtil::ReadInt(data);
    const auto* project = GameModel::Project.get();
    // With 50 rows the indexes 0 to 49 pass and 50 does not. The sign is tested before the cast,
    // which would turn a negative index into a huge one.
    if (!project || index < 0 || static_cast<std::size_t>(index) >= project->DropResults.size()) {
        Log::Error("spin result: index {} is outside the drop results", index);
        return;
    }
    // Subscribers get a copy of the row, which stays valid even if the configuration is replaced
    // while they hold it.
    DroppedResult.Execute(std::make_shared<const MDroppedResult>(*project->DropResults[index]));
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): held, as the subscribers notified below may replace `Data`
void GameManager::HandleGameProfile(Profile profile) {
    const Profile previous = Data;
    // Replaced before the first `Set`, so that subscribers asking the static questions get answers
    // from the new profile.
    Data = profile;
    Shields.Set(profile->Shields());
    Energy.Set(profile->Energy());
    Money.Set(profile->Money());
    Tutorial.Set(profile->Tutorial());
    EnergyLimit.Set(profile->EnergyLimit());
    // `League` starts with a real league, so comparing alone would miss a first profile in that
    // same league; `!previous` reports it anyway. The comparison must come before the new league
    // is set.
    if (!previous || League.Get() != profile->League()) {
        Analyst::Set("league_id", Velmora::Protocol::Name(profile->League()));
    }
    League.Set(profile->League());
    News.Set(std::vector<Protocol::NewsItem>(profile->News().begin(), profile->News().end()));
    // At this point the counters, league and news are new, but the purchases, chests, subscription
    // times and `RxData` are still those of the previous profile.
    OnChanged.Execute();
    PurchaseArticles.Set(
        std::vector<std::string>(profile->PurchaseArticles().begin(), profile->PurchaseArticles().end()));
    const bool subscribed = profile->HasSubscription();
    ShowWhenNoSubscription(subscribed);
    // A time of zero or less means that no daily money is due to be counted down.
    if (subscribed && profile->Subscription().DailyMoneyTime() > 0) {
        DailyMoneyTime = FromNowMs(profile->Subscription().DailyMoneyTime());
    } else {
        DailyMoneyTime.reset();
    }
    ChurnChest.Set(FirstChestContaining(*profile, "churn"));
    CalmChest.Set(FirstChestContaining(*profile, "calm"));
    // Comes after the purchases and chests, so that subscribers can read both in their new state.
    // `IsSubscribe` and `SubscriptionExpireAt` still follow, so a subscriber that needs the new
    // subscription should ask the profile.
    RxData.Set(profile);
    IsSubscribe.Set(subscribed);
    if (subscribed) {
        SubscriptionExpireAt = FromNowMs(profile->Subscription().ExpireAt());
    } else {
        SubscriptionExpireAt.reset();
    }
    Analyst::Set("VIP", subscribed ? profile->Subscription().Id() : std::string("Off"));
}

void GameManager::UpdateTimers() {
    // This moment was built from `LocalNow` and must be compared with the same clock, while the
    // two below are UTC instants. The result is in ticks and stops at 0; the other two are in
    // milliseconds and become null.
    TimeFreeAddedSpin.Set(std::max<std::int64_t>(0, _timeFreeAddedSpin - Clock::LocalNow()));
    RxDailyMoneyTime.Set(Left(DailyMoneyTime));
    RxSubscriptionExpireAt.Set(Left(SubscriptionExpireAt));
}

void GameManager::OnCompleteJoin() {
    RestorePurchases();
}

void GameManager::OnDisconnect() {
    ChurnChest.Set(nullptr);
    CalmChest.Set(nullptr);
    // The reactive times left are not touched here; they turn null at the next run of
    // `UpdateTimers`.
    DailyMoneyTime.reset();
    SubscriptionExpireAt.reset();
    // Without a profile (the first connect failed) there is no subscription to clear.
    if (Data) Data->ClearSubscription();
    Sale.Set(false);
    SpinProperties = Json::object();
    FriendIds.clear();
    InteractivePrize.Set(nullptr);
    DropOpenPurchases();
}

void GameManager::LogSpin() {
    // A drop cleared the properties: the spin they described is gone.
    if (SpinProperties.empty()) return;
    Analyst::LogEvent("Spin", SpinProperties);
}

}  // namespace sr
