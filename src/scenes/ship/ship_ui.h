#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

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

    void RoomsPage();
    void EnginePage();
    void SwitchEngine(bool on);
    void SwitchShip(bool on);

protected:
    void OnStart() override;

private:
    void ShowEngineLevel();
};

}  // namespace sr
