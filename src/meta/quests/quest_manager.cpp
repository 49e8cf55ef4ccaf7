/*
 * Keeps the latest quest state from the server and answers questions about it. OnHandleMessage
 * parses a push, Handle stores it in Data and turns the remaining times into deadlines, and
 * AfterOnHandleMessage publishes it through RxData. UpdateTimers turns the deadlines back into the
 * time left that the views show. A claim goes out through Complete, and its answer comes back in
 * OnResult as OnComplete or OnCompleteFailed. QuestHelper looks up quest records and writes prize
 * texts.
 */
#include "meta/quests/quest_manager.h"

#include <algorithm>

#include "base/clock.h"
#include "base/log.h"
#include "config/game_model.h"
#include "config/records/enum_names.h"
#include "config/records/game_enums.h"
#include "config/records/m_chest.h"
#include "config/records/m_game_item.h"
#include "config/records/m_project.h"
#include "config/records/m_quest.h"
#include "config/util_formating.h"
#include "protocol/message_ids.h"
#include "protocol/sailrace.pb.h"
#include "race/sailrace_util.h"
#include "session/game_manager.h"

namespace sr {

constexpr int kTimerFrames = 10;
constexpr auto kGroupEndPadding = std::chrono::minutes(1);
constexpr auto kManiaEndPadding = std::chrono::seconds(1);
constexpr const char* kMainCategory = "Main";
constexpr const char* kDistanceGroup = "DistanceQuest";
constexpr const char* kRaceGroup = "Sailrace";

using Messages = Velmora::Protocol::Messages;

QuestManager::QuestsPtr QuestManager::Data;
Reactive<QuestManager::QuestsPtr> QuestManager::RxData;
Command<QuestCompleteCommand> QuestManager::OnComplete;
Command<std::string> QuestManager::OnCompleteFailed;
Reactive<const MRewardMania*> QuestManager::RewardMania{nullptr};
std::optional<std::int64_t> QuestManager::MainTimeToEnd;
Reactive<QuestManager::TimeLeft> QuestManager::RxMainTimeToEnd{std::nullopt};
std::optional<std::int64_t> QuestManager::RewardManiaTime;
Reactive<QuestManager::TimeLeft> QuestManager::RxRewardManiaTime{std::nullopt};

namespace {

// Turns a remaining time into an absolute deadline in ticks, which stays right however long ago
// the push came. The padding moves it later: 30000 ms left with one minute of padding gives a
// deadline 90000 ms from now.
template <class Duration>
std::int64_t FromNow(std::int64_t milliseconds, Duration padding) {
    return Clock::UtcNow() +
           std::chrono::duration_cast<Ticks>(std::chrono::milliseconds(milliseconds) + padding).count();
}

// The record's group, when both the record and its group are configured.
const MQuestGroup* KnownGroup(const Protocol::Quest& quest) {
    const MQuest* model = QuestHelper::Model(quest);
    return model ? model->GroupModel : nullptr;
}

// The server's list order decides which match wins; completed quests and those without a
// configured record and group are passed over. The pointer leads into the message held by Data, so
// do not keep it past the next push.
template <class Pred>
const Protocol::Quest* FirstOpen(Pred matches) {
    if (!QuestManager::Data) return nullptr;
    for (const auto& quest : QuestManager::Data->Items()) {
        if (quest.Complete()) continue;
        const MQuestGroup* group = KnownGroup(quest);
        if (group && matches(*group)) return &quest;
    }
    return nullptr;
}

}  // namespace

// --- The component -------------------------------------------------------------------------------------------

void QuestManager::Init() {
    // Lets GameManager ask for the main quest's id; an empty string means there is none.
    GameManager::MainQuestId = [] {
        const auto* quest = MainQuest();
        return quest ? quest->Id() : std::string();
    };
    EveryFrames(kTimerFrames, [] { UpdateTimers(); });
}

void QuestManager::OnHandleMessage(int messageId, const Corvex::Bytes& data) {
    if (messageId != Messages::Quests) return;
    QuestsPtr quests;
    try {
        quests =
            Protocol::Quests::ParseShared(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    } catch (const std::exception& e) {
        Log::Error("Quest state is malformed and is dropped: {}", e.what());
        return;
    }
    Handle(std::move(quests));
}

// Data is already replaced when RxData fires, so subscribers may call MainQuest and the other
// questions at once. A malformed push leaves the last good state in Data.
void QuestManager::AfterOnHandleMessage() {
    if (Data) RxData.Set(Data);
}

void QuestManager::OnResult(int request, int code, const Corvex::Params& params) {
    if (request != Messages::QuestComplete) return;
    const auto id = params.find("id");
    const std::string questId = id != params.end() ? id->second : std::string();
    if (code != Ok) {
        Log::Warn("The claim of quest {} was refused with code {}", questId, code);
        OnCompleteFailed.Execute(questId);
        return;
    }
    // The command's quest is null while no project is loaded, so handlers must check it; its
    // second value tells whether the answer carried a chest.
    OnComplete.Execute(QuestCompleteCommand{GameModel::Project ? GameModel::Project->Quest(questId) : nullptr,
                                            params.contains("chest")});
}

// Data and the mania's deadline stay; the shown main time empties at the next UpdateTimers.
void QuestManager::OnDisconnect() {
    MainTimeToEnd.reset();
}

// --- Questions -----------------------------------------------------------------------------------------------

const Protocol::Quest* QuestManager::MainQuest() {
    return FirstOpen([](const MQuestGroup& group) { return group.Category == kMainCategory; });
}

const Protocol::Quest* QuestManager::DistanceQuest() {
    // Matches any group whose id contains the constant, so an id with a suffix counts too, whereas
    // MainQuest compares the category exactly.
    return FirstOpen([](const MQuestGroup& group) { return group.Id.find(kDistanceGroup) != std::string::npos; });
}

const Protocol::Quest* QuestManager::Get(const std::string& id) {
    if (!Data) return nullptr;
    const auto& items = Data->Items();
    const auto it = std::find_if(items.begin(), items.end(), [&](const Protocol::Quest& q) { return q.Id() == id; });
    return it != items.end() ? &*it : nullptr;
}

const Protocol::QuestGroup* QuestManager::Group(const std::string& id) {
    if (!Data) return nullptr;
    const auto& groups = Data->Groups();
    const auto it =
        std::find_if(groups.begin(), groups.end(), [&](const Protocol::QuestGroup& g) { return g.Id() == id; });
    return it != groups.end() ? &*it : nullptr;
}

// An unknown group counts as not activatable, the same as one already started.
bool QuestManager::CanActiveGroup(const std::string& groupId) {
    const auto* group = Group(groupId);
    return group && group->Started() == 0;
}

bool QuestManager::CanActiveGroup(const MQuest& quest) {
    return CanActiveGroup(quest.Group);
}

bool QuestManager::IsComplete(const std::string& id) {
    const auto* quest = Get(id);
    return quest && quest->Complete();
}

// True for a quest that is reached but not yet claimed. With a target of 100, a value of 100
// passes and 99 does not; a quest without a record fails.
bool QuestManager::Check(const Protocol::Quest& quest) {
    const MQuest* model = QuestHelper::Model(quest);
    return model && !quest.Complete() && quest.Value() >= model->Value;
}

bool QuestManager::Check(const std::string& id) {
    const auto* quest = Get(id);
    return quest && Check(*quest);
}

int QuestManager::MayBeComplete() {
    if (!Data) return 0;
    return static_cast<int>(std::count_if(Data->Items().begin(), Data->Items().end(), [](const Protocol::Quest& q) {
        const MQuestGroup* group = KnownGroup(q);
        return group && group->Id == kRaceGroup && Check(q);
    }));
}

// --- Requests ------------------------------------------------------------------------------------------------

void QuestManager::Complete(const std::string& id) {
    Send(Messages::QuestComplete, Corvex::Bytes(id.begin(), id.end()));
}

void QuestManager::Request() {
    Send(Messages::Quests);
}

// --- Rules ---------------------------------------------------------------------------------------------------

void QuestManager::Handle(QuestsPtr quests) {
    Log::Info("Quests: {}", quests->ToString());
    // Stored first, because MainQuest and Group below both read Data.
    Data = quests;
    const Protocol::Quest* main = MainQuest();
    if (main) {
        // FirstOpen returns only quests whose record and group were found, so neither the model
        // nor GameModel::Project can be null in this branch.
        const MQuest* model = QuestHelper::Model(*main);
        const Protocol::QuestGroup* group = Group(model->Group);
        if (group && group->Ended() > 0) {
            MainTimeToEnd = FromNow(group->Ended(), kGroupEndPadding);
        } else {
            MainTimeToEnd.reset();
        }
        // A mania counts only while a main quest is open. The return skips the clearing at the
        // end, which serves both the missing quest and the missing mania.
        if (!quests->RewardMania().empty()) {
            RewardMania.Set(GameModel::Project->RewardMania(quests->RewardMania()));
            RewardManiaTime = FromNow(quests->RewardManiaTime(), kManiaEndPadding);
            return;
        }
    } else {
        MainTimeToEnd.reset();
    }
    RewardMania.Set(nullptr);
    RewardManiaTime.reset();
}

void QuestManager::UpdateTimers() {
    RxMainTimeToEnd.Set(SailraceUtil::Current(MainTimeToEnd));
    RxRewardManiaTime.Set(SailraceUtil::Current(RewardManiaTime));
    // Ends the mania on the client when its time runs out, without waiting for a push.
    if (!RxRewardManiaTime.Get()) RewardMania.Set(nullptr);
}

// --- QuestHelper ---------------------------------------------------------------------------------------------

const MQuest* QuestHelper::Model(const Protocol::Quest& quest) {
    return GameModel::Project ? GameModel::Project->Quest(quest.Id()) : nullptr;
}

// A type number outside ItemType gives an empty name.
std::string QuestHelper::TypeName(const Protocol::GameItem& item) {
    const auto type = static_cast<ItemType>(item.Type());
    return EnumText::IsMember(type) ? EnumText::Name(type) : std::string();
}

}  // namespace sr

namespace sr {

namespace {

const MGameItem* FirstItem(const MChest* chest) {
    return chest && !chest->Items.empty() ? chest->Items.front().get() : nullptr;
}

// Gives a value only for money with a room multiplier present; otherwise the callers fall back to
// the stored count. The fraction is cut off: 1000 at 1.5 gives 1500, and 3 at 1.5 gives 4.
std::optional<std::int64_t> ScaledMoney(const MGameItem& item) {
    const auto multiplier = SailraceUtil::RoomPrizeMultiplier();
    if (item.Type != ItemType::Money || !multiplier) return std::nullopt;
    return static_cast<std::int64_t>(static_cast<float>(item.Count) * *multiplier);
}

}  // namespace

// Only the chest's first item is described; a null or empty chest gives an empty text.
std::string QuestHelper::SlotMachineCountTextShort(const MChest* chest) {
    const MGameItem* item = FirstItem(chest);
    if (!item) return {};
    if (const auto money = ScaledMoney(*item)) return UtilFormating::GetShortThousandsMoneyString(*money);
    return UtilFormating::GetShortString(item->Count);
}

std::string QuestHelper::SlotMachineCountText(const MChest* chest) {
    const MGameItem* item = FirstItem(chest);
    if (!item) return {};
    if (const auto money = ScaledMoney(*item)) return UtilFormating::GetMoneyString(*money);
    // Unlike the short form, the fallback here is the item's own count text rather than a
    // shortened number.
    return item->CountText();
}

}  // namespace sr
