#pragma once

#include <memory>

#include "base/reactive.h"
#include "engine/scene/ref.h"
#include "protocol/sailrace.fwd.h"
#include "session/sailrace_handler.h"

namespace sr {

class Image;
class Label;
class MQuest;
namespace Protocol = Velmora::Protocol;

/// The main quest's panel on the slot page: its task, the time left in its group and the bars, driven by each
/// quest state the server pushes. A gain shows the gain marker; a reached quest brings up the prize popup, whose
/// closing claims it; the chest follows, then the new-quest popup. `Blocked` holds the slot machine and its popup
/// queue while the panel shows a gain or a claim.
///
/// In the tutorial the panel stays hidden and only remembers the progress. When no main quest is left the panel
/// lets go and waits for the next one.
class QuestController : public SailraceHandler {
public:
    enum class State { None, GameStart, WaitForPoints, ReceivePoints, SetNewQuest };

    static QuestController* Instance;
    static Reactive<bool> Blocked;

    static void UpdateQuestBars();
    void ShowQuestInfo();
    void InvokeShowQuestInfo();
    void GetNextReward();
    void Hide();
    void Enter(State state);
    /// A new quest state for the current state.
    void Update(const Protocol::Quests& quests);

    [[nodiscard]] State Current() const { return _state; }
    [[nodiscard]] std::int64_t OldProgress() const { return _oldProgress; }

    // Set by the scene.
    Ref<Image> _background;
    Ref<Label> _timer;
    Ref<Label> _description;

protected:
    void Init() override;
    void OnStart() override;
    void Disconnect() override;
    void Destroyed() override;

private:
    void UpdateOldProgress(const Protocol::Quest& quest);
    void ShowTask(const Protocol::Quest& quest, const MQuest& model);
    void EnterSetNewQuest();
    void OnSetNewQuestSequenceEnd();
    void AfterStartStep();

    State _state = State::None;
    std::int64_t _oldProgress = 0;
    /// The details popup was offered; it is offered once a run, whatever the connection does.
    bool _firstShow = false;
    Subscription _claimWait;
    Subscription _endWait;
};

/// The prize popup of a reached main quest. Its leaving claims the quest and blocks the chest screen until the
/// prize chest has come and gone; a refused claim lets everything go again.
class QuestPrize : public SailraceHandler {
public:
    static QuestPrize* Instance;

    void Show(const MQuest& quest);
    void Complete();

    // Set by the scene.
    Ref<Image> _chestImage;

protected:
    void Init() override;
    void OnStart() override;
    void Disconnect() override;
    void Destroyed() override;
};

}  // namespace sr
