#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/event.h"
#include "base/reactive.h"
#include "config/records/m_dropped_result.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "engine/scene/time.h"
#include "session/sailrace_handler.h"
#include "slot/slot_machine_generator.h"
#include "slot/wheel.h"

namespace sr {

class Animator;
class AudioSource;
class Image;
class Label;
class SlotMachineAssistStop;
class ShowTarget;

/// The slot page's machine and the centre of the game's loop of play. It turns a press of the spin button into a
/// spin request, turns the reels, stops them on the server's result (or, without one within 4 s, on a line that
/// matches nothing), claims a match, hands the result to the banners and tells the rest of the game how the spin
/// goes. It never decides an outcome. It also draws the page's energy bar.
///
/// A spin: idle, then spinning (request sent, reels started, fallback stop armed), stopping (the assist stop
/// lands the reels one after another), result shown (banner up), and idle again once `ShowedPrize` has run and
/// no chest is being opened. `Blocked` is true from the spin until then.
class SlotMachineController : public SailraceHandler {
public:
    SlotMachineController();
    ~SlotMachineController() override;

    static SlotMachineController* Instance;
    static Reactive<bool> Blocked;
    /// Executed each time a spin's result has been shown.
    static Command<> OnComplete;

    /// Raised once per accepted spin, before the request goes out.
    Event<> SlotMashineRunned;
    /// Raised when the last reel has stopped, with the result remembered then.
    Event<MDroppedResult> SlotMashineStopped;

    // Set by the scene.
    std::array<Wheel, 3> _wheels;
    Ref<Node> _plus;
    Ref<Node> _energyPlus;
    std::function<void()> _onBlock = [] {};
    std::function<void()> _onUnBlock = [] {};
    Ref<Label> _resultText;
    Ref<Label> _energyText;
    Ref<Image> _energyImg;
    Ref<Label> _addedEnergyText;
    Ref<Label> _addedRerollsText;
    Ref<Node> _energyAnimationsParent;
    /// The bar's own clips (the glow of energy coming in) and those of the extra spins under it.
    Ref<Animator> _energyAnimator;
    Ref<Animator> _energyRollAnimator;
    Ref<Node> _hintTextForAutoSpin;
    Ref<ShowTarget> _showTargetUI;
    /// The loop played while the reels run.
    std::string _slotRunningMusic;

    // What other features answer; each is set by its feature.
    /// Opens the offer for a spin without energy; unset, the no-energy popup opens directly.
    static std::function<void()> ActivateNoEnergy;
    /// True while the chest screen opens a chest; a spin ends only after it is false. Unset: never.
    static const Reactive<bool>* ChestBlocked;
    /// The spin request and the claim of a match; the session's requests unless a test listens in between.
    static std::function<void(int bet)> SendSpin;
    static std::function<void()> SendClaim;
    /// True while another feature holds the spins (a tournament step being filled or claimed). Unset: never.
    static std::function<bool()> SpinHeld;

    void Spin();
    void SpinWheel(int index);
    void HandleDropResult(const std::shared_ptr<const MDroppedResult>& result);
    void Stop();
    void OnStopWheel();
    /// Ends the shown result and frees the machine. Ignored while the reels of a spin still turn: a late call
    /// from the previous spin's display would otherwise freeze them.
    void ShowedPrize();
    void HandleEnergy(int value, bool ignoreDisableEffects);
    void HandleEnergyLimit(int value, bool ignoreDisableEffects);
    /// Play a clip of the energy bar, or of the extra spins, from its start; the scene binds them to the moments
    /// when the "+N" of the energy and of the extra spins fly in.
    void ShowEnergyAdd(const std::string& animationName);
    void ShowRollEnergyAdd(const std::string& animationName);

    [[nodiscard]] static bool IsSpin() { return Blocked.Get(); }
    [[nodiscard]] static bool IsEnableAutoSpin();
    [[nodiscard]] static bool InSlotMachinePage();
    /// The bet the running (or last) spin was sent with; the prizes shown for it use this one.
    [[nodiscard]] int SpinBet() const { return _spinBet; }
    /// Whether the reels' loop plays.
    [[nodiscard]] bool LoopPlaying() const;
    /// Game time of the last stop request, none before the first.
    [[nodiscard]] std::optional<Seconds> StopRequestedAt() const { return _stopRequestedAt; }

protected:
    void Init() override;
    void AfterStart() override;
    void CompleteJoin() override;
    void Disconnect() override;
    void Destroyed() override;
    void OnFixedStep() override;
    void OnFocus(bool focused) override;

private:
    enum class Phase { Idle, Spinning, Shown };
    void StopNoSoonerThanMinimum();
    void PlayLoop(bool play);
    Routine SetCurrentEnergyValue(int value);
    Routine FillEnergyBar(float from, float to);
    void ShowEnergyText(int value, int limit);
    /// Animates the bar to `value`, or draws it at once while the page is away.
    void DrawEnergy(int value);
    /// Shows a "+N" of the bar 2 s from now, or, while a chest is open, when the chest's energy has flown out.
    void ShowFlightLater(const char* name);

    std::vector<SlotMachineItem> _lootItems;
    std::unique_ptr<SlotMachineAssistStop> _slotMachineAssist;
    std::unique_ptr<AudioSource> _loop;
    Seconds _timeSpin{0};
    std::optional<MDroppedResult> _droppedResult;
    std::optional<SlotMachineGenerator::Line> _result;
    std::optional<Seconds> _stopRequestedAt;
    int _spinBet = 1;
    int _energy = 0;
    bool _disableEffects = false;
    Phase _phase = Phase::Idle;
    RoutineHandle _energyRoutine;
    RoutineHandle _fillRoutine;
    Subscription _unblockWait;
};

}  // namespace sr
