#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/reactive.h"
#include "engine/geometry.h"
#include "engine/input/pointer.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "protocol/sailrace.fwd.h"
#include "ship/ui_open_upgrades_by_tap.h"

namespace sr {

class Image;
class Label;
class MShipRoom;
class Node;

namespace Protocol = Velmora::Protocol;

/// The picture of state number `state` of a room's item (0..4 pieces, 5 the wall); state 0 of a piece is its spot.
[[nodiscard]] SpritePtr ShipItemSprite(const MShipRoom& room, int item, int state);

/// The engine's picture at state number `state` (0, not built, shows the first level).
[[nodiscard]] SpritePtr EngineSprite(int state);
[[nodiscard]] SpritePtr EngineWheelSprite(int state);

class Button;

/// An aim that a raid taps to bomb a piece of the target's ship (or its engine).
Button& AttackButton(Node& parent, std::string name, Vec2 size);

/// One room on the ship: its walls and five pieces, each showing the picture of its level, a damage mark over a
/// damaged piece, and the boards of a room not yet reached. State number 0 is "not built": the piece's spot.
class ShipRoomSlot {
public:
    static constexpr int kPieces = 5;

    const MShipRoom* model = nullptr;
    int number = 0;
    Ref<Node> root;
    Ref<Image> walls;
    std::array<Ref<Image>, kPieces> pieces;
    std::array<Ref<Image>, kPieces> damage;
    std::array<Ref<Node>, kPieces> attackButtons;  // under "AttackBtns", in piece order
    Ref<Node> attackButtonsRoot;
    Ref<Node> closed;
    Ref<Label> unlockText;

    /// Shows state number `state` of item `item` (0..4 pieces, 5 the wall), with or without its damage mark.
    void SetState(int item, int state, bool damaged = false);
    void Open();
    void Close();
    void BuildAll(int levels);
};

/// The player's ship seen from the side: the hull on the water with the window of rooms of the current room
/// (rooms before it fully built, the current one at the pushed levels, later ones closed), a camera that glides
/// to a room and follows a swipe with inertia between its bounds, and the build burst of an acknowledged upgrade.
/// It redraws from every ship that the ship manager publishes; after a room-completed notice, the ship of the next
/// room carries the camera there with a short celebration.
class ShipRoomsView : public Component, public PointerHandler {
public:
    /// True once a ship has been applied to the rooms; the start-up, the crew and the cards wait for it.
    static Reactive<bool> IsLoad;
    /// Whether the camera may be swiped; a dialogue holds it still.
    static bool EnableSwipe;
    /// Where the stars of an upgrade fly, over everything else, and the header's star counter they fly to.
    static Ref<Node> StarsLayer;
    static Ref<Node> StarsTarget;

    // Set by the scene.
    Ref<Node> _world;      // the ship's rooms and hull; moved and scaled as the camera
    Ref<Node> _roomsRoot;  // where room slots go, left to right by room number
    Ref<Node> _hullRoot;   // the hull under the rooms and the water below it, laid out with the rooms
    float _roomPitch = 760;
    float _zoom = 0.95f;
    float _defaultZoom = 0.95f;
    float _zoomMin = 0.7f;
    float _zoomMax = 1.6f;
    // The wheel's ranges: the rooms between a whole-room view and a close look; the whole ship from afar.
    float _roomsZoomMin = 0.7f, _roomsZoomMax = 1.6f;
    float _shipZoomMin = 0.35f, _shipZoomMax = 0.7f;
    /// The closest look at a target's ship: an attack shows whole rooms, not a piece close up.
    float _attackZoomMax = 1.1f;

    /// The slots in ascending room number.
    [[nodiscard]] const std::vector<std::unique_ptr<ShipRoomSlot>>& Rooms() const { return _rooms; }
    [[nodiscard]] ShipRoomSlot* Current() const { return _current; }

    /// Glides the camera to the room with this number; a new glide replaces the running one.
    void GoToRoom(int number);
    /// Puts the camera over the room at once.
    void JumpToRoom(int number);
    /// Ends any drift of the last swipe and lets the camera be swiped again.
    void ResetSwipe();
    /// Zoom presets: the rooms' range, and the whole ship seen from afar. The zoom glides into the range.
    void SetRoomsZoom();
    void SetFullShipZoom();
    /// During an attack the zoom stops short of a close look; `ResetZoom` lifts that and glides to the default.
    void SetAttackZoom();
    void ResetZoom();
    [[nodiscard]] float TargetZoom() const { return _targetZoom; }

    // --- The attack view: another player's ship in place of the own one ------------------------------------------
    /// Shows the target's ship with an attack button over each built piece of its current room; pushed ships of
    /// the player are held back until `EndTarget`, which redraws the own ship from the last one.
    void ShowTargetShip(const Protocol::Ship& target);
    void EndTarget();
    void SwitchAttackButtons(bool on);
    /// The hit on piece `item` of the shown room: one picture lower, with the damage mark.
    void Damage(int item);
    /// Where a bomb on piece `item` lands; none when the shown room lacks it.
    [[nodiscard]] Node* HitPoint(int item) const;
    /// Called with the piece whose attack button was tapped.
    std::function<void(int)> onAttack;
    /// A tap on the ship, not a swipe, with how long the finger was down.
    std::function<void(Seconds)> onTap;
    /// While it answers false the camera is not swiped: only the rooms view of the page follows a finger.
    std::function<bool()> swipeHere;
    /// While it answers true, pushed ships of the player wait (a repair plays first); `ShowHeldShip` shows the last.
    std::function<bool()> holdShips;
    /// The pieces that show their damage are built anew, without stars, and the last pushed ship shows.
    void ShowHeldShip();
    /// The burst and sound of a thing just built, over `at`; it grows, fades and goes.
    static void PlayBuildBurst(Node& at);
    /// The camera's x, in world units.
    [[nodiscard]] float CameraX() const { return _cameraX; }
    /// The number of the room nearest the camera; -1 with none.
    [[nodiscard]] int RoomInView() const;

    [[nodiscard]] std::uint8_t PointerInterests() const override;
    void OnPointerDown(const PointerInfo& pointer) override;
    void OnPointerUp(const PointerInfo& pointer) override;
    void OnDrag(const PointerInfo& pointer) override;
    void OnDragEnd(const PointerInfo& pointer) override;
    /// The wheel zooms between the whole-room view and a closer look.
    void OnScroll(const PointerInfo& pointer, float notches) override;

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    void Show(const Protocol::Ship& ship);
    void LoadWindow(int currentRoom);
    std::unique_ptr<ShipRoomSlot> BuildSlot(const MShipRoom& model, int number);
    void LayHull();
    void PlayBuild(int item, bool star = true);
    void Apply();
    [[nodiscard]] float RoomX(int number) const;
    [[nodiscard]] float MinX() const;
    [[nodiscard]] float MaxX() const;

    /// The wheel and pinch zoom while no dialogue or finished room holds the ship still.
    [[nodiscard]] bool ZoomAllowed() const;
    /// A swipe needs that and the rooms view besides.
    [[nodiscard]] bool SwipeAllowed() const;
    [[nodiscard]] float ZoomCeiling() const;
    void FlyStar(Node& from);

    std::vector<std::unique_ptr<ShipRoomSlot>> _rooms;
    ShipRoomSlot* _current = nullptr;
    int _shownRoom = -1;
    float _targetZoom = 0.95f;
    bool _showsTarget = false;
    bool _attackZoom = false;
    UIOpenUpgradesByTap _tap;
    Seconds _pressedAt{0};
    std::shared_ptr<Protocol::Ship> _target;
    float _cameraX = 0;
    float _velocity = 0;
    bool _dragging = false;
    bool _gliding = false;
    float _glideGoal = 0;
};

}  // namespace sr
