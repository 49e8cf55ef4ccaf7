#pragma once

#include <memory>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "ship/homeship_state_machine.h"

namespace sr {

class HomeShipUpgrades;
class Image;
class Node;
class ShipRoomsView;

/// The home-ship page's switch between the rooms of the ship and its engine: the selected markers of the two
/// buttons, which of the two views shows, and which cards the panel holds. The engine view shows the engine at
/// its built level with its flywheel turning.
class ShipUI : public Component {
public:
    // Set by the scene.
    Ref<Node> _ship;
    Ref<Node> _engine;
    Ref<Image> _engineImage;
    Ref<Image> _wheelImage;
    Ref<Node> _engineButtonSelected;
    Ref<Node> _roomsButtonSelected;
    Ref<HomeShipUpgrades> _upgrades;
    Ref<ShipRoomsView> _rooms;

    /// Makes the page show a state, through the home-ship machine; the tabs call it.
    void EnterState(HomeshipState state, bool refresh = false);
    [[nodiscard]] std::optional<HomeshipState> CurrentState() const;

    void RoomsPage();
    void EnginePage();
    void SwitchEngine(bool on);
    void SwitchShip(bool on);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    void ShowEngineLevel();

    std::unique_ptr<HomeshipStateMachine> _stateMachine;
};

}  // namespace sr
