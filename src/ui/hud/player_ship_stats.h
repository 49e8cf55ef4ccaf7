#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "protocol/sailrace.fwd.h"

namespace sr {

class Image;
class Label;
namespace Protocol = Velmora::Protocol;

/// The race numbers of the player's own ship: fuel (a row of pips, or the time left with a fill bar), the
/// distance sailed with a bar that glides to it, and the speed with its boost and crash markers. It redraws every
/// second, on a language change and on every race push. The HUD and the header over popups build on it and choose
/// the ship it draws.
class PlayerShipStats : public Component {
public:
    // Set by the scene; every one may be left out.
    Label* _fuelTime = nullptr;
    Image* _fuelFill = nullptr;  // without it the fuel shows as pips
    std::vector<Node*> _fuels;   // the fourth sits under a parent of its own, shown with a subscription
    std::vector<Node*> _hintFuels;
    Node* _fuelPlus = nullptr;
    Label* _distance = nullptr;
    Image* _distanceImg = nullptr;
    Label* _speed = nullptr;
    Image* _speedIcon = nullptr;
    SpritePtr _normalSpeed;
    SpritePtr _boostSpeed;
    SpritePtr _crashSpeed;
    Node* _boostIcon = nullptr;
    Node* _crashIcon = nullptr;
    Node* _boostVFX = nullptr;
    Node* _crashVFX = nullptr;
    float _distanceFillSpeed = 1;

    /// Whether the race screen shows the own ship's lane; it then reads the distance as a plain number.
    static std::function<bool()> OwnLaneShown;

    using ShipPtr = std::shared_ptr<const Protocol::SailraceShip>;

    /// The player's own ship of the held race, sharing the race's lifetime; null outside a race.
    [[nodiscard]] static ShipPtr OwnShip();
    [[nodiscard]] const ShipPtr& Ship() const { return _ship; }
    void SetShip(ShipPtr ship) { _ship = std::move(ship); }

    /// Writes the placeholders, then redraws.
    void UpdateText();
    void SetBoostCrashIcons();
    void UpdateSpeedAndDistance();
    /// The fuel time text for the time left, "02H 14M" or "49M".
    [[nodiscard]] static std::string FuelTimeText(std::chrono::milliseconds left);

protected:
    void OnCreate() override;
    void OnFixedStep() override;
    /// The shared redraw; a derived panel picks the ship first.
    virtual void HandleSailraceData();

private:
    void DrawFuelFill(const Protocol::SailraceShip& own);
    void ShowPips(int units);
    /// Runs `write` now, or once the running event card has ended.
    void AfterEvent(std::function<void()> write);

    ShipPtr _ship;
    std::vector<std::function<void()>> _afterEvent;
    float _currentDistanceFill = 0;
    int _currentFuelVal = -1;
};

}  // namespace sr
