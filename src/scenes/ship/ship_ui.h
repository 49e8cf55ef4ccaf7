#pragma once

#include <memory>

#include "base/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "ship/homeship_state_machine.h"

namespace sr {

class HomeShipUpgrades;
class Image;
class Node;
class ShipRoomsView;

/// The home-ship page's views and the machine that switches between them: the rooms of the ship, the engine,
/// the move to the next room after a finished one (the camera over the new room and a short celebration) and the
/// prize banner of the finished room, whose claim takes the player to the slot page to open the prize chest.
/// It also keeps the selected markers of the rooms/engine switch.
class ShipUI : public Component {
public:
    static ShipUI* Instance;
    /// A star of an upgrade has reached the header.
    static Command<> StarShown;

    // Set by the scene.
    Ref<Node> _ship;
    Ref<Node> _engine;
    Ref<Image> _engineImage;
    Ref<Image> _wheelImage;
    Ref<Node> _engineButtonSelected;
    Ref<Node> _roomsButtonSelected;
    Ref<HomeShipUpgrades> _upgrades;
    Ref<ShipRoomsView> _rooms;
    Ref<Node> _happyParticles;

    /// Makes the page show a state, through the home-ship machine; the tabs and the flows call it.
    void EnterState(HomeshipState state, bool refresh = false);
    [[nodiscard]] std::optional<HomeshipState> CurrentState() const;

    void RoomsPage();
    void EnginePage();
    void SwitchEngine(bool on);
    void SwitchShip(bool on);
    /// The camera stands over the new current room at once, celebrates, then the prize banner follows.
    void ToNextRoom();
    /// Shows the prize banner and, once it is claimed, opens the prize chest on the slot page.
    void ShowPrize();
    void NextRoomPrize();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void ShowEngineLevel();
    void EndPrize();

    std::unique_ptr<HomeshipStateMachine> _stateMachine;
};

}  // namespace sr
