#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/event.h"
#include "base/reactive.h"
#include "engine/geometry.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "protocol/sailrace.fwd.h"
#include "session/sailrace_handler.h"

namespace sr {

class AnimationEventReciever;
class BombExplosionSound;
class Button;
class Image;
class Label;
class Node;
class ShowTarget;

namespace Protocol = Velmora::Protocol;

/// The attack a spin won: the rival's ship is shown, the player picks the cabin (or, while racing, the engine)
/// and one built piece, and a bomb falls on it; the rival's shield may stop it, and the player's parrot may drop
/// a second one. The server decided the target and the outcome before the scene opens; the scene reports the hit
/// and shows the prize, first for one bet and then times the bet. Its UI elements are of the category "Attack".
///
/// Closed, choosing (a new target re-opens it), hit (bomb, optional parrot, prize) and closed again by the
/// closing buttons, which also end the spin.
class AttackController : public SailraceHandler {
public:
    static AttackController* Instance;
    static Reactive<bool> InAttack;
    static Event<> ScenaryInited;

    /// Raised at the hit with the target and the kind of outcome.
    Event<std::shared_ptr<Protocol::Target>, int> OnAttack;
    Event<> OnAttackHappened;

    // Set by the scene.
    Ref<Button> _machinePart;
    Ref<Button> _rooms;
    Ref<Image> _machinePartImage;
    Color disabledColor = Color::Hex(0x9aa0ad);
    Ref<Label> _rewardText;
    Ref<Label> _targetName;
    Ref<Node> _attackAssistRect;
    Ref<Node> _blast;  // the burst where the bomb lands
    Ref<Node> _defaultAttackPosition;
    Ref<Node> _defaultParrotAttackPosition;
    float _animMaxSpeed = 2.5f;
    float _animSpeedAcceleration = 0.5f;
    Ref<Label> _betText;
    Ref<Label> _prizeAmount;
    Ref<Label> _prizeTitle;
    Ref<Node> _betLine;
    Ref<Node> _buttons;
    Ref<Node> _parrotNotifier;
    /// Relays the prize clip's moment "OnBetMull", where the bet's multiplication completes the prize.
    Ref<AnimationEventReciever> _animationEventReciever;
    Ref<BombExplosionSound> _bombSound;
    Ref<ShowTarget> _targetUI;
    /// The hint's lines for the cabin's pieces and for the engine; the chosen part's line shows.
    Ref<Node> _cabinHint;
    Ref<Node> _engineHint;
    bool Block = false;
    /// The target's ship in the scene: shown at opening, its piece `index` (or the engine, -1) marked damaged.
    std::function<void(const Protocol::Target&)> _showTargetShip = [](const Protocol::Target&) {};
    std::function<void(int index)> _showDamage = [](int) {};
    /// Where a bomb on piece `index` (-1 the engine) lands; none when the piece is not there.
    std::function<Node*(int index)> _hitPoint = [](int) { return nullptr; };
    /// Shows or hides the target's attack buttons: those of the cabin, and the engine's.
    std::function<void(bool rooms, bool engine)> _showAttackButtons = [](bool, bool) {};

    void InitScenary();
    void UpdateTarget(const std::shared_ptr<Protocol::Target>& target);
    void ChoosePart(bool engine);
    /// Asks for the piece to hit: the hint shows, the choice of engine or cabin goes.
    void ShowItemToAttack();
    /// Whether the cabin and the engine can be chosen.
    void SetAttackGoalsState(bool room, bool engine);
    void AttackRoom(int index);
    void AttackEngine();
    void HandleBombAnimationComplete();
    void ShowDamageAfterAttack();
    void StartParrotAttack();
    void ShowMultiplier();
    void HideScenary();
    /// Shares the hit through the platform's share sheet.
    void Share();

    [[nodiscard]] const Reactive<std::shared_ptr<Protocol::Target>>& Target() const { return _target; }
    [[nodiscard]] bool OnGoalTapped() const { return _onGoalTapped; }
    /// The part the player chose to hit this time: the engine (true) or the cabin; none before the choice.
    [[nodiscard]] std::optional<bool> ChosenEngine() const { return _chosenEngine; }

protected:
    void Init() override;
    void OnStart() override;
    void Disconnect() override;
    void Destroyed() override;

private:
    void AnimationEvent(const std::string& name);
    void HandleAttack(int piece);
    void AttackResult();
    void Attack();
    void UseShield(std::int64_t prize);
    void SuccedAttack(std::int64_t prize);
    void CompleteAttack();
    void ShowPrizeLine(bool full);
    void ShowButtons();
    void PlayBombClip();
    void AttackInSailraceLog();
    void ShowHintLine();
    Routine AssistanceBomb(Vec2 goal);
    [[nodiscard]] int Bet() const;
    [[nodiscard]] std::string VictimName() const;

    Reactive<std::shared_ptr<Protocol::Target>> _target{nullptr};
    std::shared_ptr<Protocol::Attack> _data;
    bool _activeAttack = false;
    bool _completeAttack = true;
    bool _isRooms = false;
    bool _onGoalTapped = false;
    bool _parrotAttacked = false;
    bool _engineHit = false;
    std::optional<bool> _chosenEngine;
    int _currentIndex = -1;
    int _parrotAttackIndex = -1;
    int _bet = 1;
    std::int64_t _finalSum = 0;
    RoutineHandle _bomb;
};

}  // namespace sr
