#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/json.h"
#include "base/observable.h"
#include "base/reactive.h"
#include "engine/scene/ref.h"
#include "net/message_handler.h"
#include "protocol/sailrace.fwd.h"

namespace sr {

class MChest;
class MDroppedResult;
class MGameItem;
class MIdentifiable;
class MLimitedOffer;
class MOffer;
class MPurchase;
class MSoftOffer;
class MSubscription;
class Node;

namespace Protocol = Velmora::Protocol;

/// The player's own game state for the whole run, and how every screen asks the game server for something.
///
/// It takes each pushed game profile (8193) apart into reactive values, turns the answers of spins, raids, chests
/// and target requests into commands, counts the free-energy, daily-money and subscription timers every tenth
/// frame, and answers read-only questions about the last profile. Its state is static; the component only runs
/// the timers and hears the client. The last profile survives drops, so the screens keep showing it until the
/// next one arrives.
///
/// Requests are fire-and-forget messages. Their answers are either pushes published below or results matched by
/// request id. A purchase with real money stays in the purchase log on the device until the server has answered
/// it, and the log is sent again at every complete join.
class GameManager : public Corvex::MessageHandler {
public:
    using Profile = std::shared_ptr<Protocol::GameProfile>;
    using TimeLeft = std::optional<std::chrono::milliseconds>;

    static GameManager* Instance;

    // --- State, from the last game profile ---------------------------------------------------------------------
    static Profile Data;
    /// The last profile, and each new one that differs.
    static Reactive<Profile> RxData;
    static Reactive<int> Energy;
    static Reactive<int> EnergyLimit;
    static Reactive<int> Shields;
    static Reactive<std::int64_t> Money;
    static Reactive<std::string> Tutorial;
    static Reactive<Protocol::League> League;
    /// No value before the first profile, so that a first empty list still notifies.
    static Reactive<std::vector<Protocol::NewsItem>> News;
    static Reactive<std::vector<std::string>> PurchaseArticles;
    static Reactive<bool> IsSubscribe;
    /// Ticks of 100 ns until the next free energy; never below 0.
    static Reactive<std::int64_t> TimeFreeAddedSpin;
    static Reactive<TimeLeft> RxDailyMoneyTime;
    static Reactive<TimeLeft> RxSubscriptionExpireAt;
    /// UTC ticks; none without a subscription.
    static std::optional<std::int64_t> DailyMoneyTime;
    static std::optional<std::int64_t> SubscriptionExpireAt;
    static Reactive<MChest*> ChurnChest;
    static Reactive<MChest*> CalmChest;
    static Reactive<bool> Sale;
    static Reactive<std::shared_ptr<MGameItem>> InteractivePrize;
    static Reactive<std::shared_ptr<Protocol::PushSettings>> PushSettings;
    static Reactive<std::shared_ptr<Protocol::Target>> Target;

    // --- Answers and pushes ------------------------------------------------------------------------------------
    static Command<std::shared_ptr<const MDroppedResult>> DroppedResult;
    static Command<std::shared_ptr<Protocol::Chest>> OnOpenChest;
    static Command<std::shared_ptr<Protocol::Attack>> OnAttack;
    static Command<std::shared_ptr<Protocol::Robbery>> OnRobbery;
    static Command<std::shared_ptr<Protocol::Event>> OnEvent;
    static Command<std::shared_ptr<Protocol::Grab>> OnGrab;
    static Command<std::shared_ptr<Protocol::Targets>> OnTargets;
    static Command<std::shared_ptr<Protocol::Targets>> OnFbTargets;
    static Command<> OnChanged;
    static Command<const MSubscription*> OnSubscriptionBought;
    /// A purchase sent again at a join, whose first answer went with the connection, has been credited: what the
    /// player bought plays now, without a success window.
    static Command<const MPurchase*> OnPurchaseRecovered;

    /// The spin's analytics properties: cleared at each spin and on every drop.
    static Json SpinProperties;
    /// The social network's friend ids, kept from the first successful request until the next drop.
    static std::vector<std::string> FriendIds;

    // What the neighbouring features answer. Each is set by its feature; unset, the answer is "none".
    /// The id of the main quest, or empty.
    static std::function<std::string()> MainQuestId;
    /// The cheapest next room upgrade of the own ship.
    static std::function<std::int64_t()> MinUpgradePrice;
    /// A race is running.
    static std::function<bool()> RaceRunning;

    // --- Questions on the last profile --------------------------------------------------------------------------
    [[nodiscard]] static bool InTutorial();
    [[nodiscard]] static bool InMainTutorial();
    [[nodiscard]] static MSubscription* Subscription();
    [[nodiscard]] static bool CheckNews(Protocol::NewsType type);
    [[nodiscard]] static bool IsBought(const std::string& id);
    [[nodiscard]] static bool CheckLimited(const MOffer& offer);
    [[nodiscard]] static std::int64_t DynamicOfferMoney();
    [[nodiscard]] bool CheckDynamic() const;
    /// For each profile, the prize chest of the first daily bonus whose chest the profile holds.
    [[nodiscard]] static Observable<MChest*> DailyBonus();
    /// For each profile with a chest id starting with `prefix`, the configured chest of the first such id.
    [[nodiscard]] static Observable<MChest*> SubscribeWhenChest(std::string prefix);
    /// Shows these nodes exactly while there is no subscription; a destroyed node leaves the list.
    static void AddToDisableWhenSubscription(const std::vector<Ref<Node>>& nodes);

    // --- Requests ------------------------------------------------------------------------------------------------
    static void SlotMachineGenerate(int betMultiplier);
    static void SlotMachineAcquire();
    static void Attack(int target);
    static void Robbery();
    static void Event(bool reroll);
    static void Revenge(const Protocol::Target& target);
    static void Revenge(std::int64_t userId);
    static void Revenge(const Protocol::Profile& profile);
    static void RevengeStep();
    static void OpenChest(const MChest& chest);
    static void OpenChest(const std::string& id);
    /// A real-money purchase: one value, whether the server credited it.
    [[nodiscard]] static Observable<bool> Buy(const MPurchase& offer, std::string receipt, bool recovery);
    [[nodiscard]] static Observable<bool> BuyLimited(const MOffer& offer);
    [[nodiscard]] static Observable<bool> BuyDynamic();
    [[nodiscard]] static Observable<bool> BuySoft(const MSoftOffer& offer);
    static void AcquireDailyMoney();
    static void AcquireInteractivePrize();
    [[nodiscard]] static Observable<std::shared_ptr<Protocol::Targets>> RxRequestTargets(
        const std::vector<std::int64_t>& ids);
    [[nodiscard]] static Observable<std::shared_ptr<Protocol::Targets>> RxRequestRevenges();
    [[nodiscard]] static Observable<std::shared_ptr<Protocol::Targets>> RxRequestFriends();
    /// The social network's friend ids: the kept list at once, else a fresh request.
    static void RequestFriends(Owner& owner, std::function<void(const std::vector<std::string>&)> callback);
    static void DisablePush(const std::vector<std::string>& ids);
    /// The developer drop calculator: the first result that carries a parameter named `type`, as JSON.
    [[nodiscard]] static Observable<Json> Calc(std::string type);
    static void OpenFakeChest(int type, std::int64_t count, std::optional<std::string> typeId, std::string chestId);
    static void OpenFakeChest(const MOffer& offer);

protected:
    void Init() override;
    void OnHandleMessage(int messageId, const Corvex::Bytes& data) override;
    void OnResult(int request, int code, const Corvex::Params& params) override;
    void OnCompleteJoin() override;
    void OnDisconnect() override;
    void OnDestroy() override;

private:
    static void HandleGameProfile(Profile profile);
    static void HandleDroppedResult(const Corvex::Bytes& data);
    static void LogSpin();
    static void RestorePurchases();
    static void SettlePurchase(int code, const Corvex::Params& params);
    static void DropOpenPurchases();
    void UpdateTimers();

    std::int64_t _timeFreeAddedSpin = 0;
};

}  // namespace sr
