#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "base/event.h"
#include "base/reactive.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "protocol/sailrace.fwd.h"
#include "scenes/kit/step_aside.h"
#include "ship/homeship_state_machine.h"

namespace sr {

class HomeShipUpgrades;
class Image;
class Label;
class Node;
class ShipRoomsView;

namespace Protocol = Velmora::Protocol;

/// The home-ship page's views and the machine that switches between them: the rooms of the ship, the engine,
/// the move to the next room after a finished one (the camera over the new room and a short celebration) and the
/// prize banner of the finished room, whose claim takes the player to the slot page to open the prize chest.
/// It also keeps the selected markers of the rooms/engine switch.
class ShipUI : public Component {
public:
    static ShipUI* Instance;
    /// A star of an upgrade has reached the header.
    static Command<> StarShown;
    /// A target's ship is on view in place of the own one.
    static Reactive<bool> InAttackView;

    // Set by the scene.
    Ref<Node> _ship;
    Ref<Node> _engine;
    Ref<Image> _engineImage;
    Ref<Image> _wheelImage;
    Ref<Node> _engineDamage;
    Ref<Node> _engineButtonSelected;
    Ref<Node> _roomsButtonSelected;
    Ref<HomeShipUpgrades> _upgrades;
    Ref<ShipRoomsView> _rooms;
    Ref<Node> _happyParticles;
    Ref<Node> _engineAttackButton;
    /// The name of the cabin in view, over the rooms.
    Ref<Label> _roomName;
    /// The page's own controls (cards, tabs), kept out of the attack view.
    std::vector<Ref<Node>> _pageControls;
    /// Called with the piece (-1 the engine) whose attack button was tapped.
    std::function<void(int)> onAttack;

    /// Makes the page show a state, through the home-ship machine; the tabs and the flows call it.
    void EnterState(HomeshipState state, bool refresh = false);
    [[nodiscard]] std::optional<HomeshipState> CurrentState() const;

    /// A quick tap on the ship in the rooms view brings the camera back over the current room; the main
    /// tutorial keeps its own camera.
    void OpenUpgradesWithTapCheck(Seconds held);
    void RoomsPage();
    void EnginePage();
    void SwitchEngine(bool on);
    void SwitchShip(bool on);
    /// The camera stands over the new current room at once, celebrates, then the prize banner follows.
    void ToNextRoom();
    /// Runs `then` at once, or when an attack that runs now has ended.
    void AfterAttack(std::function<void()> then);
    /// Shows the prize banner and, once it is claimed, opens the prize chest on the slot page.
    void ShowPrize();
    void NextRoomPrize();

    // --- The attack view: the target's ship during an attack ----------------------------------------------------
    /// The attack scene has a target: the page enters its attacked state and shows that ship, also while another
    /// page is current; the scene's closing brings the rooms state back.
    void ShowTarget(const Protocol::Ship& target);
    /// Shows the target's ship in place of the own one; the own ship's pushes wait until `EndAttack`.
    void StartAttack(const Protocol::Ship& target);
    /// The whole target ship from afar, without buttons.
    void ShowAttackOverview();
    void ShowAttackRoom();
    /// The target's engine, with its attack button when it is built (or during the tutorial).
    void ShowAttackEngine();
    void HideAttackButtons();
    /// The hit on piece `item` (-1 the engine): one picture lower, with the damage mark.
    void Attack(int item);
    [[nodiscard]] Node* HitPoint(int item) const;
    /// Back to the own ship, rooms and engine as they were.
    void EndAttack();

    // --- Sea events whose result shows on the home ship ---------------------------------------------------------
    /// The repair's intro has ended: the mended pieces build anew and the ship held back meanwhile shows.
    void OnRepairAnimationEnd();
    /// The result window hides the cards panel and the bar's home-ship button, and shows them again as it goes.
    static void ShowEventNavigation(bool on);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void ShowEngineLevel();
    /// An acknowledged engine upgrade: the new level, with the build burst over it.
    void BuildEngine();
    void EndPrize();
    void WatchSeaEvents();
    void WatchAttackScene();
    /// Draws the page over the current one for an attack view, or gives its drawing back to the page element.
    void DrawOverPages(bool on);

    std::unique_ptr<HomeshipStateMachine> _stateMachine;
    std::shared_ptr<Protocol::Ship> _target;
    std::shared_ptr<Protocol::Ship> _nextTarget;
    kit::StepAside _hiddenControls;
    bool _inAttack = false;
    int _namedRoom = -1;
    // A repair event's ship waits until its intro has played; once per event.
    bool _inRepairEvent = false;
    bool _repairPlayed = false;
};

}  // namespace sr
