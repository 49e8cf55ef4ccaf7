#pragma once

#include <memory>
#include <vector>

#include "base/event.h"
#include "base/reactive.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "protocol/sailrace.fwd.h"

namespace sr {

class Image;
class UIElement;
class TournamentProgressBarChest;
class TournamentSteps;

/// The tournament's animated step bar on the slot page. After a coin gain it fills toward the next ladder step;
/// when a step is reached it claims it from the server, waits for the prize chest to close and goes on with the
/// next reached step, if any. `Blocked` is set while a reached step is claimed, `IsBarVisible` while the bar is on
/// screen; both hold the slot machine and its popup queue. Outside a running tournament the bar hides and holds
/// nothing, so an ended or vanished tournament never refuses spins for good.
class TournamentAnimateProgressBar : public Component {
public:
    static Reactive<bool> Blocked;
    static Reactive<bool> IsBarVisible;
    /// The chest screen's closing, set by the scene that has a chest screen; without one a claim waits only for
    /// the fail-safe.
    static const Command<std::shared_ptr<Velmora::Protocol::Chest>>* ChestClosed;

    // Set by the scene.
    Ref<Image> _slider;
    Ref<UIElement> _element;
    Ref<Image> _coinIcon;
    /// The chests of the stage's steps over the slider, placed by their values; the last is the stage's final one.
    Ref<Node> _chestRow;
    std::vector<Ref<TournamentProgressBarChest>> _chests;
    Ref<TournamentProgressBarChest> _finalChest;

    void Handle(const std::shared_ptr<const TournamentSteps>& view);
    /// Fills toward the target, then claims a reached step; `next` goes on at once after a claimed step.
    void Animate(bool next);
    void AnimateProgress();
    void Hide();
    [[nodiscard]] float Target() const { return _target; }
    [[nodiscard]] float Value() const { return _value; }

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    [[nodiscard]] static bool Running();
    /// Takes the first ladder view after the art has come, once.
    void LookAtFirstView();
    /// A reached unpaid step of that view is claimed after the next end of the slot page's popup queue.
    void ClaimAfterPopups(const TournamentSteps& view);
    void PopupsThrough();
    void ShowAndAnimate();
    void SetValue(float value);
    void PlaceChests();
    /// The chest of the step being claimed opens.
    void OpenReachedChest();
    void Claim();
    void Claimed();

    std::shared_ptr<const TournamentSteps> _view;
    float _start = 0;
    float _length = 1;
    float _target = 0;
    float _value = 0;
    float _from = 0;
    float _tween = -1;  // seconds into the fill; below 0 while none runs
    int _stagesShown = -1;
    bool _awaitingChest = false;
    bool _afterPopups = false;
    Subscription _chestWait;
    Subscription _widgetWait;
    Subscription _firstViewWait;
    Subscription _queueWait;
};

}  // namespace sr
