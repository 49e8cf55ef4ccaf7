#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/event.h"
#include "base/reactive.h"
#include "net/message_handler.h"
#include "protocol/sailrace.fwd.h"

namespace sr {

class MChest;
class MQuest;
class MRewardMania;
namespace Protocol = Velmora::Protocol;

/// A claimed quest step, and whether the server's answer names a dropped chest.
struct QuestCompleteCommand {
    const MQuest* Model = nullptr;
    bool DropChest = false;
};

/// The quests as the server tracks them (8245): each active step's reached value and claim, the groups' times,
/// and the reward mania, which counts only while a main quest is open. A claim (8246) reports back through
/// `OnComplete`, or through `OnCompleteFailed` when the server refused it, so that a waiting screen lets go.
///
/// A pushed quest whose id or group the configuration does not know is left out of every question below. The
/// state lives for the whole run; a drop clears only the main group's end.
class QuestManager : public Corvex::MessageHandler {
public:
    using QuestsPtr = std::shared_ptr<Protocol::Quests>;
    using TimeLeft = std::optional<std::chrono::milliseconds>;

    static QuestsPtr Data;
    /// Set once every handler has heard the message; an equal state notifies nobody.
    static Reactive<QuestsPtr> RxData;
    static Command<QuestCompleteCommand> OnComplete;
    /// A claim the server refused: the quest id.
    static Command<std::string> OnCompleteFailed;
    static Reactive<const MRewardMania*> RewardMania;
    /// UTC ticks.
    static std::optional<std::int64_t> MainTimeToEnd;
    static Reactive<TimeLeft> RxMainTimeToEnd;
    static std::optional<std::int64_t> RewardManiaTime;
    static Reactive<TimeLeft> RxRewardManiaTime;

    [[nodiscard]] static const Protocol::Quest* MainQuest();
    [[nodiscard]] static const Protocol::Quest* DistanceQuest();
    [[nodiscard]] static const Protocol::Quest* Get(const std::string& id);
    [[nodiscard]] static const Protocol::QuestGroup* Group(const std::string& id);
    [[nodiscard]] static bool CanActiveGroup(const std::string& groupId);
    [[nodiscard]] static bool CanActiveGroup(const MQuest& quest);
    [[nodiscard]] static bool IsComplete(const std::string& id);
    /// The quest is known, open, and has reached its target.
    [[nodiscard]] static bool Check(const Protocol::Quest& quest);
    [[nodiscard]] static bool Check(const std::string& id);
    /// Claimable quests of the race group.
    [[nodiscard]] static int MayBeComplete();

    static void Complete(const std::string& id);
    static void Request();

    static void Handle(QuestsPtr quests);
    static void UpdateTimers();

protected:
    void Init() override;
    void OnHandleMessage(int messageId, const Corvex::Bytes& data) override;
    void AfterOnHandleMessage() override;
    void OnResult(int request, int code, const Corvex::Params& params) override;
    void OnDisconnect() override;
};

/// Small look-ups on quests that the quest screens share.
class QuestHelper {
public:
    [[nodiscard]] static const MQuest* Model(const Protocol::Quest& quest);
    /// The item type's name, as the chest screen names its elements; empty for a type that is none.
    [[nodiscard]] static std::string TypeName(const Protocol::GameItem& item);
    /// The first item's count, a coin prize scaled by the current room's multiplier, in the short form; empty
    /// for no chest or an empty one.
    [[nodiscard]] static std::string SlotMachineCountTextShort(const MChest* chest);
    /// The same in the long form.
    [[nodiscard]] static std::string SlotMachineCountText(const MChest* chest);
};

}  // namespace sr
