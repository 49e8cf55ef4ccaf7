#include "scenes/ship/ship_rooms_view.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "base/json.h"
#include "base/log.h"
#include "config/game_model.h"
#include "config/m_util.h"
#include "config/records/m_project.h"
#include "config/records/m_ship.h"
#include "engine/animation/tween.h"
#include "engine/assets/assets.h"
#include "engine/assets/resources.h"
#include "engine/audio/sound_player.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "engine/widgets/mask.h"
#include "protocol/sailrace.pb.h"
#include "scenes/kit/kit.h"
#include "scenes/ship/room_completed.h"
#include "scenes/ship/room_layout.h"
#include "scenes/ship/ship_ui.h"
#include "ship/ship_manager.h"
#include "tutorial/tutorial_targets.h"
#include "ui/hud/control_vfx_position.h"

namespace sr {

namespace {

constexpr int kLevels = 5;
constexpr Vec2 kRoomSize{720, 520};
constexpr float kGlideRate = 7;        // of the remaining distance per second
constexpr float kGlideStop = 2;        // world units from the goal where a glide ends
constexpr float kInertiaDecay = 1.1f;  // the step after a release shrinks by this each frame
constexpr float kInertiaStop = 0.05f;
constexpr float kZoomStep = 1.1f;  // per wheel notch
constexpr Seconds kBurstTime{0.6};
constexpr float kDeckOverlap = 6;  // the rooms' floor sits a little into the deck
constexpr float kWaterRise = 40;
// The shallow row at the waterline, then deep rows down past the foot of the tallest screen, so the sea under
// the ship is water all the way down, never a flat band.
constexpr int kWaterRows = 8;
// Each row of waves sways to and fro, the rows against each other, so the sea never stands still.
constexpr float kWaterSway = 46;
constexpr Seconds kWaterSwayTime{2.6};
constexpr float kWaterBob = 5;
// The hull's mirror image on the sea below the waterline, faint and trembling.
constexpr float kReflectionAlpha = 0.22f;
constexpr Color kSoot = Color::Hex(0x2a1a12, 0.35f);
constexpr Seconds kReflectionTremble{1.7};
constexpr const char* kBuildSound = "ship_build_start";
constexpr float kZoomRate = 3;  // of the remaining zoom per second
constexpr Seconds kStarFlight{0.8};
constexpr Vec2 kAttackButton{130, 130};
constexpr float kAttackButtonRise = 60;
constexpr Vec2 kNpcPoints[] = {{-210, -236}, {60, -228}, {230, -240}};
constexpr Vec2 kStarSize{70, 72};

std::string Atlas(const MShipRoom& room) {
    return "room_" + room.Id;
}

// The picture of a state number: 0 is the spot where the thing will stand.
SpritePtr PieceSprite(const MShipRoom& room, const MShipUpgrade& piece, int state) {
    if (state <= 0) return Assets::GetSprite("room_common/spot");
    return Assets::GetSprite(Atlas(room) + "/" + piece.Id + "_" + std::to_string(std::min(state, kLevels)));
}

SpritePtr WallSprite(const MShipRoom& room, int state) {
    return Assets::GetSprite(Atlas(room) + "/walls_" + std::to_string(std::clamp(state, 1, kLevels)));
}

// A picture placed by its own pivot at `at` in its parent's centred space.
Image& PlaceSprite(Node& parent, std::string name, const SpritePtr& sprite, Vec2 at) {
    Node& node = parent.AddChild(std::move(name));
    auto& image = node.Add<Image>();
    image.raycastTarget = false;
    image.SetSprite(sprite);
    if (sprite) {
        node.SetPivot(sprite->pivot);
        node.SetSize(sprite->Size());
    }
    node.SetAnchoredPosition(at);
    return image;
}

void Fit(Image& image, const SpritePtr& sprite) {
    image.SetSprite(sprite);
    if (!sprite) return;
    Node& node = image.GetNode();
    node.SetPivot(sprite->pivot);
    node.SetSize(sprite->Size());
}

}  // namespace

SpritePtr ShipItemSprite(const MShipRoom& room, int item, int state) {
    if (item == ShipRoomSlot::kPieces) return WallSprite(room, state);
    if (item < 0 || item >= int(room.Upgrades.size())) return nullptr;
    return PieceSprite(room, *room.Upgrades[std::size_t(item)], state);
}

SpritePtr EngineSprite(int state) {
    return Assets::GetSprite("ship_home/engine_" + std::to_string(std::clamp(state, 1, kLevels)));
}

SpritePtr EngineWheelSprite(int state) {
    return Assets::GetSprite("ship_home/engine_wheel_" + std::to_string(std::clamp(state, 1, kLevels)));
}

Button& AttackButton(Node& parent, std::string name, Vec2 size) {
    Button& button = kit::PictureButton(parent, std::move(name), "icon_star", kit::Place::Center({0, 0}, size));
    // The button keeps its rest look, so the aim goes in there as well as on the face.
    button.normal.sprite = Assets::GetSprite("ship_ui/attack_target");
    if (auto* face = button.GetNode().Get<Image>()) face->SetSprite(button.normal.sprite);
    return button;
}

// --- ShipRoomSlot -------------------------------------------------------------------------------------------------

void ShipRoomSlot::SetState(int item, int state, bool damaged) {
    if (!model) return;
    if (item == kPieces) {
        walls->GetNode().SetActive(true);
        Fit(*walls, WallSprite(*model, state));
        return;
    }
    if (item < 0 || item >= kPieces || item >= int(model->Upgrades.size())) return;
    const MShipUpgrade& piece = *model->Upgrades[std::size_t(item)];
    Image& image = *pieces[std::size_t(item)];
    Fit(image, PieceSprite(*model, piece, state));
    if (state <= 0) {
        // The spot hangs where the piece will hang: from the ceiling, on the wall or on the floor.
        if (const SpritePtr first = PieceSprite(*model, piece, 1)) image.GetNode().SetPivot({0.5f, first->pivot.y});
    }
    Image& mark = *damage[std::size_t(item)];
    mark.SetSprite(image.sprite);
    mark.preserveAspect = image.preserveAspect;
    mark.GetNode().SetActive(damaged && state > 0);
}

void ShipRoomSlot::Open() {
    closed->SetActive(false);
    for (auto& piece : pieces) {
        if (piece) piece->GetNode().SetActive(true);
    }
}

void ShipRoomSlot::Close() {
    closed->SetActive(true);
    SetState(kPieces, 1);
    for (int k = 0; k < kPieces; ++k) {
        SetState(k, 0);
        if (pieces[std::size_t(k)]) pieces[std::size_t(k)]->GetNode().SetActive(false);
    }
}

void ShipRoomSlot::BuildAll(int levels) {
    Open();
    SetState(kPieces, levels);
    for (int k = 0; k < kPieces; ++k) SetState(k, levels);
}

// --- ShipRoomsView ------------------------------------------------------------------------------------------------

Reactive<bool> ShipRoomsView::IsLoad{false};
bool ShipRoomsView::EnableSwipe = false;
Ref<Node> ShipRoomsView::StarsLayer;
Ref<Node> ShipRoomsView::StarsTarget;

void ShipRoomsView::OnStart() {
    ShipManager::RxData.Subscribe(*this, [this](const ShipManager::ShipPtr& ship) {
        if (ship && !_showsTarget && !(holdShips && holdShips())) Show(*ship);
    });
    ShipManager::OnUpgradePiece.Subscribe(*this, [this](const UpgradeData& data) {
        if (!_showsTarget) PlayBuild(data.Index);
    });
    ShipManager::OnUpgradeWall.Subscribe(*this, [this](int) {
        if (!_showsTarget) PlayBuild(ShipRoomSlot::kPieces);
    });
    _targetZoom = _defaultZoom = _zoom;
    Apply();
}

void ShipRoomsView::Show(const Protocol::Ship& ship) {
    if (!GameModel::Project || ship.currentroom() < 0 || ship.currentroom() >= int(GameModel::Project->Rooms.size())) {
        return;
    }
    LoadWindow(ship.currentroom());
    _current = nullptr;
    const MShipRoom* currentModel = GameModel::Project->Rooms[std::size_t(ship.currentroom())].get();
    for (auto& slot : _rooms) {
        if (slot->number < ship.currentroom()) {
            slot->BuildAll(kLevels);
        } else if (slot->model == currentModel) {
            _current = slot.get();
        } else {
            slot->Close();
        }
    }
    if (!_current) return;
    _current->Open();
    for (int k = 0; k < ship.roomupgrades_size(); ++k) {
        const auto& piece = ship.roomupgrades(k);
        _current->SetState(k, piece.current() + 1, piece.isdamaged());
    }
    for (int k = ship.roomupgrades_size(); k < ShipRoomSlot::kPieces; ++k) _current->SetState(k, 0);
    _current->SetState(ShipRoomSlot::kPieces, ship.has_wallupgrade() ? ship.wallupgrade().current() + 1 : 1);
    for (auto& slot : _rooms) {
        if (slot->attackButtonsRoot) slot->attackButtonsRoot->SetActive(false);
        // "Finish the cabin first" speaks to the player about his own ship, never about a target's.
        if (slot->unlockText) slot->unlockText->GetNode().SetActive(!_showsTarget);
    }
    if (_showsTarget) {
        SwitchAttackButtons(true);
        return;
    }
    IsLoad.Set(true);
    const bool moved = _shownRoom != ship.currentroom();
    _shownRoom = ship.currentroom();
    // A finished room keeps the camera where it is: the way to the next room moves it after the celebration.
    if (!moved && !_gliding && !_dragging) GoToRoom(_current->number);
    if (moved && !UIRoomCompleted::Block) GoToRoom(_current->number);
}

void ShipRoomsView::LoadWindow(int currentRoom) {
    const auto window = GameModel::Project->CurrentRooms(currentRoom);
    // Rooms that left the window go; the rest stay with their pictures.
    std::erase_if(_rooms, [&](const std::unique_ptr<ShipRoomSlot>& slot) {
        if (std::find(window.begin(), window.end(), slot->model) != window.end()) return false;
        slot->root->Destroy();
        return true;
    });
    const auto& all = GameModel::Project->Rooms;
    for (const MShipRoom* model : window) {
        const bool loaded = std::any_of(_rooms.begin(), _rooms.end(), [&](const auto& s) { return s->model == model; });
        if (loaded) continue;
        const auto found = std::find_if(all.begin(), all.end(), [&](const auto& r) { return r.get() == model; });
        _rooms.push_back(BuildSlot(*model, int(found - all.begin())));
    }
    // Opened and closed by position, so the list keeps to room order whatever order the rooms came in.
    std::sort(_rooms.begin(), _rooms.end(), [](const auto& a, const auto& b) { return a->number < b->number; });
    for (std::size_t i = 0; i < _rooms.size(); ++i) {
        _rooms[i]->root->SetAnchoredPosition({RoomX(int(i)), 0});
        _rooms[i]->root->SetSiblingIndex(i);
    }
    LayHull();
}

void ShipRoomsView::LayHull() {
    if (!_hullRoot) return;
    for (const auto& child : _hullRoot->Children()) child->Destroy();
    const SpritePtr mid = Assets::GetSprite("ship_home/hull_mid");
    const SpritePtr water = Assets::GetSprite("ship_home/water");
    const SpritePtr deep = Assets::GetSprite("ship_home/water_deep");
    if (!mid || !water || !deep) return;
    const float deck = -kRoomSize.y / 2 + kDeckOverlap;
    const float left = RoomX(0) - _roomPitch / 2;
    const float right = RoomX(int(_rooms.size()) - 1) + _roomPitch / 2;
    const float waterTop = deck - mid->Size().y + kWaterRise;

    // The water runs past both ends so that a swipe to either end still shows sea.
    for (int row = 0; row < kWaterRows; ++row) {
        Node& waves = _hullRoot->AddChild("Water" + std::to_string(row));
        const float top = waterTop - float(row) * (water->Size().y - 2);
        for (float x = left - 3 * water->Size().x; x < right + 3 * water->Size().x; x += water->Size().x - 2) {
            Image& tile = PlaceSprite(waves, "Water", row == 0 ? water : deep, {x, top});
            tile.GetNode().SetPivot({0, 1});
        }
        const float way = row % 2 == 0 ? kWaterSway : -kWaterSway;
        Animate(waves)
            .MoveBy({way, kWaterBob}, kWaterSwayTime)
            .Ease(Ease::InOutSine)
            .MoveBy({-way, -kWaterBob}, kWaterSwayTime)
            .Ease(Ease::InOutSine)
            .Loop();
    }
    // Over the waves and under the hull, its mirror image hangs upside down from the waterline.
    Node& reflection = _hullRoot->AddChild("Reflection");
    reflection.SetAnchoredPosition({0, 2 * waterTop});
    reflection.SetScale({1, -1});
    // Translucent tiles side by side, not overlapping, so that no seam shows darker.
    for (float x = left; x < right - 1; x += mid->Size().x) {
        Image& hull = PlaceSprite(reflection, "Hull", mid, {x, deck});
        hull.GetNode().SetPivot({0, 1});
        hull.color = Color::Hex(0xffffff, kReflectionAlpha);
    }
    // The stern and bow mirror too, so the reflection is as long as the ship, not a lone strip under its middle.
    PlaceSprite(reflection, "Stern", Assets::GetSprite("ship_home/hull_stern"), {left + 1, deck}).color =
        Color::Hex(0xffffff, kReflectionAlpha);
    PlaceSprite(reflection, "Bow", Assets::GetSprite("ship_home/hull_bow"), {right - 1, deck}).color =
        Color::Hex(0xffffff, kReflectionAlpha);
    Animate(reflection)
        .Scale({1.0f, -0.96f}, kReflectionTremble)
        .Ease(Ease::InOutSine)
        .Scale({1, -1}, kReflectionTremble)
        .Ease(Ease::InOutSine)
        .Loop();

    for (float x = left; x < right - 1; x += mid->Size().x - 1) {
        Image& hull = PlaceSprite(*_hullRoot, "Hull", mid, {x, deck});
        hull.GetNode().SetPivot({0, 1});
    }
    // Stern and bow hang from the deck by their inner top corners.
    PlaceSprite(*_hullRoot, "Stern", Assets::GetSprite("ship_home/hull_stern"), {left + 1, deck});
    PlaceSprite(*_hullRoot, "Bow", Assets::GetSprite("ship_home/hull_bow"), {right - 1, deck});
}

std::unique_ptr<ShipRoomSlot> ShipRoomsView::BuildSlot(const MShipRoom& model, int number) {
    auto slot = std::make_unique<ShipRoomSlot>();
    slot->model = &model;
    slot->number = number;
    Node& root = kit::Box(*_roomsRoot, "Room" + std::to_string(number), kit::Place::Center({0, 0}, kRoomSize));
    slot->root = root;
    // The walls get their picture with the room's state, so that a level the room never shows is not loaded.
    slot->walls = PlaceSprite(root, "Walls", nullptr, {0, 0});

    // Pieces back to front, each at its pivot on the walls picture.
    const auto& layout = RoomLayout();
    const auto roomLayout = layout.find(model.Id);
    std::vector<std::pair<int, int>> drawOrder;  // (order, piece)
    for (int k = 0; k < ShipRoomSlot::kPieces && k < int(model.Upgrades.size()); ++k) {
        int order = k;
        if (roomLayout != layout.end()) {
            auto spot = roomLayout->second.find(model.Upgrades[std::size_t(k)]->Id);
            if (spot != roomLayout->second.end()) order = spot->second.order;
        }
        drawOrder.emplace_back(order, k);
    }
    std::sort(drawOrder.begin(), drawOrder.end());
    for (auto [order, k] : drawOrder) {
        const MShipUpgrade& piece = *model.Upgrades[std::size_t(k)];
        Vec2 at{-kRoomSize.x / 2 + kRoomSize.x * float(k + 1) / 6, -kRoomSize.y / 2 + 60};
        if (roomLayout != layout.end()) {
            auto spot = roomLayout->second.find(piece.Id);
            if (spot != roomLayout->second.end()) {
                at = {spot->second.pivot.x - kRoomSize.x / 2, kRoomSize.y / 2 - spot->second.pivot.y};
            }
        }
        Image& image = PlaceSprite(root, "Item" + std::to_string(k + 1), PieceSprite(model, piece, 0), at);
        slot->pieces[std::size_t(k)] = image;
        // The damage is cut to the piece's own shape: soot darkens it and the hole sits on it, never beside it.
        Node& damaged = kit::Box(image.GetNode(), "DamagedObject", kit::Place::Fill());
        auto& cut = kit::Box(damaged, "Mask", kit::Place::Fill()).Add<Mask>();
        cut.raycastTarget = false;
        kit::Fill(cut.GetNode(), "Soot", kSoot, kit::Place::Fill()).raycastTarget = false;
        Image& mark = PlaceSprite(cut.GetNode(), "Mark", Assets::GetSprite("room_common/damage"), {0, 0});
        mark.GetNode().SetAnchors({0.5f, 0.5f});
        cut.GetNode().SetActive(false);
        slot->damage[std::size_t(k)] = cut;
    }

    // Where the room's crew member stands and walks, on the floor in front of the pieces.
    Node& points = kit::Box(root, "NpcPoints", kit::Place::Center({0, 0}, {10, 10}));
    for (std::size_t i = 0; i < std::size(kNpcPoints); ++i) {
        kit::Box(points, "Point" + std::to_string(i + 1), kit::Place::Center(kNpcPoints[i], {4, 4}));
    }

    // A target's pieces carry a button each during an attack.
    Node& attack = kit::Box(root, "AttackBtns", kit::Place::Fill());
    slot->attackButtonsRoot = attack;
    for (int k = 0; k < ShipRoomSlot::kPieces && k < int(model.Upgrades.size()); ++k) {
        Image* piece = slot->pieces[std::size_t(k)].TryGet();
        if (!piece) continue;
        Button& button = AttackButton(attack, "AttackBtn" + std::to_string(k + 1), kAttackButton);
        const Vec2 at = piece->GetNode().AnchoredPosition();
        button.GetNode().SetAnchoredPosition({at.x, at.y + kAttackButtonRise});
        button.AddListener(*this, [this, k] {
            if (onAttack) onAttack(k);
        });
        slot->attackButtons[std::size_t(k)] = button.GetNode();
    }
    attack.SetActive(false);

    Node& closed = kit::Box(root, "ClosedRoom", kit::Place::Fill());
    auto& boards = PlaceSprite(closed, "Boards", Assets::GetSprite("room_common/closed"), {0, 0});
    boards.GetNode().SetAnchors({0.5f, 0.5f});
    slot->closed = closed;
    slot->unlockText =
        kit::Title(closed, "UnlockCabineText", kit::Place::Bottom(18, {620, 70}), MUtil::Tr("Ship.Closed"), 40);
    return slot;
}

void ShipRoomsView::ShowHeldShip() {
    if (_showsTarget) return;
    if (_current) {
        for (int k = 0; k < ShipRoomSlot::kPieces; ++k) {
            const auto& mark = _current->damage[std::size_t(k)];
            if (mark && mark->GetNode().ActiveSelf()) PlayBuild(k, false);
        }
    }
    if (ShipManager::Data) Show(*ShipManager::Data);
}

void ShipRoomsView::PlayBuild(int item, bool star) {
    if (!_current || !_current->model) return;
    Node* at = item == ShipRoomSlot::kPieces ? &_current->walls->GetNode() : nullptr;
    if (item >= 0 && item < ShipRoomSlot::kPieces && _current->pieces[std::size_t(item)]) {
        at = &_current->pieces[std::size_t(item)]->GetNode();
    }
    if (!at) return;
    if (star) FlyStar(*at);
    PlayBuildBurst(*at);
}

void ShipRoomsView::PlayBuildBurst(Node& at) {
    SoundPlayer::Play(kBuildSound);
    Image& burst = PlaceSprite(at, "BuildAnimation", Assets::GetSprite("room_common/sparkle"), {0, 0});
    Node& node = burst.GetNode();
    node.SetAnchors({0.5f, 0.5f});
    node.SetScale(0.4f);
    Animate(node).Scale({1.4f, 1.4f}, kBurstTime).With().Alpha(0, kBurstTime).Then([&node] { node.Destroy(); });
}

void ShipRoomsView::ShowTargetShip(const Protocol::Ship& target) {
    _showsTarget = true;
    _target = std::make_shared<Protocol::Ship>(target);
    Show(*_target);
    if (_current) JumpToRoom(_current->number);
}

void ShipRoomsView::EndTarget() {
    if (!_showsTarget) return;
    _showsTarget = false;
    _target.reset();
    SwitchAttackButtons(false);
    // The own ship again, as it was before the attack, damage marks and all.
    if (ShipManager::Data) Show(*ShipManager::Data);
}

void ShipRoomsView::SwitchAttackButtons(bool on) {
    if (!_current || !_current->attackButtonsRoot) return;
    _current->attackButtonsRoot->SetActive(on);
    if (!on || !_target) return;
    // Only a built piece can be hit; the tutorial points at the first of them, its space is the whole room.
    bool pointed = false;
    for (int k = 0; k < ShipRoomSlot::kPieces; ++k) {
        Node* button = _current->attackButtons[std::size_t(k)].TryGet();
        if (!button) continue;
        const bool built = k < _target->roomupgrades_size() && _target->roomupgrades(k).current() >= 0;
        button->SetActive(built);
        if (built && !pointed) TutorialTargets::Register("AttackTarget", *button);
        pointed = pointed || built;
    }
    TutorialTargets::Register("AttackTargetSpace", *_current->attackButtonsRoot);
}

void ShipRoomsView::Damage(int item) {
    if (!_current || item < 0 || item >= ShipRoomSlot::kPieces || !_current->pieces[std::size_t(item)]) return;
    const int level = _target && item < _target->roomupgrades_size() ? _target->roomupgrades(item).current() + 1 : 1;
    _current->SetState(item, std::max(0, level - 1), true);
}

Node* ShipRoomsView::HitPoint(int item) const {
    if (!_current || item < 0 || item >= ShipRoomSlot::kPieces) return nullptr;
    return _current->pieces[std::size_t(item)].TryGet() ? &_current->pieces[std::size_t(item)]->GetNode() : nullptr;
}

void ShipRoomsView::FlyStar(Node& from) {
    // On the main screen the HUD's star effect takes the star over.
    if (ControlVFXPosition::BuildAnimationUnscaled.SubscriberCount() > 0) {
        ControlVFXPosition::BuildAnimationUnscaled.Execute(Ref<Node>(from));
        return;
    }
    if (!StarsLayer || !StarsTarget) return;
    Node& star = kit::Box(*StarsLayer, "FlyingStar", kit::Place::Center({0, 0}, kStarSize));
    auto& image = star.Add<Image>();
    image.SetSprite(Assets::GetSprite("kit/icon_star"));
    image.raycastTarget = false;
    star.SetWorldPosition(from.WorldPosition());
    const Vec2 goal = StarsLayer->WorldToLocal(StarsTarget->WorldPosition());
    Animate(star)
        .Scale({1.4f, 1.4f}, kStarFlight / 4)
        .Move(goal, kStarFlight)
        .Ease(Ease::InQuad)
        .With()
        .Scale({0.6f, 0.6f}, kStarFlight)
        .Then([&star] {
            star.Destroy();
            ShipUI::StarShown.Execute();
        });
}

int ShipRoomsView::RoomInView() const {
    if (_rooms.empty() || _roomPitch <= 0) return -1;
    const int position = std::clamp(int(std::lround(_cameraX / _roomPitch)), 0, int(_rooms.size()) - 1);
    return _rooms[std::size_t(position)]->number;
}

float ShipRoomsView::RoomX(int position) const {
    return float(position) * _roomPitch;
}
float ShipRoomsView::MinX() const {
    return RoomX(0) - _roomPitch * 0.45f;
}
float ShipRoomsView::MaxX() const {
    return RoomX(std::max(0, int(_rooms.size()) - 1)) + _roomPitch * 0.45f;
}

void ShipRoomsView::JumpToRoom(int number) {
    GoToRoom(number);
    if (!_gliding) return;
    _cameraX = _glideGoal;
    _gliding = false;
    Apply();
}

void ShipRoomsView::ResetSwipe() {
    _velocity = 0;
    _dragging = false;
    EnableSwipe = true;
}

void ShipRoomsView::SetRoomsZoom() {
    _zoomMin = _roomsZoomMin;
    _zoomMax = _roomsZoomMax;
    _targetZoom = std::clamp(_defaultZoom, _zoomMin, ZoomCeiling());
}

void ShipRoomsView::SetAttackZoom() {
    _attackZoom = true;
    _targetZoom = std::clamp(_targetZoom, _zoomMin, ZoomCeiling());
}

void ShipRoomsView::ResetZoom() {
    _attackZoom = false;
    _targetZoom = std::clamp(_defaultZoom, _zoomMin, _zoomMax);
}

float ShipRoomsView::ZoomCeiling() const {
    return _attackZoom ? std::max(_zoomMin, std::min(_zoomMax, _attackZoomMax)) : _zoomMax;
}

void ShipRoomsView::SetFullShipZoom() {
    _zoomMin = _shipZoomMin;
    _zoomMax = _shipZoomMax;
    _targetZoom = _zoomMin;
}

bool ShipRoomsView::ZoomAllowed() const {
    return EnableSwipe && !UIRoomCompleted::Block;
}

bool ShipRoomsView::SwipeAllowed() const {
    return ZoomAllowed() && (!swipeHere || swipeHere());
}

void ShipRoomsView::GoToRoom(int number) {
    for (std::size_t i = 0; i < _rooms.size(); ++i) {
        if (_rooms[i]->number != number) continue;
        // A new glide replaces the running one, so two goals never pull against each other.
        _glideGoal = RoomX(int(i));
        _gliding = true;
        _velocity = 0;
        return;
    }
}

std::uint8_t ShipRoomsView::PointerInterests() const {
    return kPointerPress | kPointerDrag | kPointerScroll;
}

void ShipRoomsView::OnScroll(const PointerInfo&, float notches) {
    if (!ZoomAllowed()) return;
    _targetZoom = std::clamp(_targetZoom * std::pow(kZoomStep, notches), _zoomMin, ZoomCeiling());
}

void ShipRoomsView::OnPointerDown(const PointerInfo& pointer) {
    _tap.Down(pointer.position);
    _pressedAt = Time::Unscaled();
    if (!SwipeAllowed()) return;
    _velocity = 0;
    _gliding = false;
}

void ShipRoomsView::OnDrag(const PointerInfo& pointer) {
    if (!SwipeAllowed()) {
        _dragging = false;
        return;
    }
    _dragging = true;
    _gliding = false;
    // The ship follows the finger whatever the page's own scale: the delta is on the canvas, the camera in world units.
    const Node* stage = _world ? _world->Parent() : nullptr;
    const float onCanvas = stage ? stage->WorldScale().x * _zoom : _zoom;
    _velocity = -pointer.delta.x / onCanvas;
    _cameraX = std::clamp(_cameraX + _velocity, MinX(), MaxX());
    Apply();
}

void ShipRoomsView::OnPointerUp(const PointerInfo& pointer) {
    if (_tap.Up(pointer.position) && onTap) onTap(Time::Unscaled() - _pressedAt);
}

void ShipRoomsView::OnDragEnd(const PointerInfo&) {
    _dragging = false;
}

void ShipRoomsView::OnFrame() {
    // Two fingers pinch the zoom within the same range as the wheel.
    if (const float pinch = GetEngine().GetInput().PinchThisFrame(); pinch != 1 && ZoomAllowed()) {
        _targetZoom = std::clamp(_targetZoom * pinch, _zoomMin, ZoomCeiling());
    }
    if (std::abs(_targetZoom - _zoom) > 1e-3f) {
        _zoom += (_targetZoom - _zoom) * std::clamp(Time::DeltaSeconds() * kZoomRate, 0.0f, 1.0f);
        Apply();
    }
    if (!_gliding && !SwipeAllowed()) {
        _velocity = 0;
        return;
    }
    if (_gliding) {
        const float t = std::clamp(Time::DeltaSeconds() * kGlideRate, 0.0f, 1.0f);
        _cameraX += (_glideGoal - _cameraX) * t;
        if (std::abs(_glideGoal - _cameraX) <= kGlideStop) {
            _cameraX = _glideGoal;
            _gliding = false;
        }
        Apply();
    } else if (!_dragging && std::abs(_velocity) > kInertiaStop) {
        _velocity /= kInertiaDecay;
        const float next = _cameraX + _velocity;
        if (next > MinX() && next < MaxX()) {
            _cameraX = next;
        } else {
            _velocity = 0;
        }
        Apply();
    }
}

void ShipRoomsView::Apply() {
    if (!_world) return;
    _world->SetScale(_zoom);
    _world->SetAnchoredPosition({-_cameraX * _zoom, _world->AnchoredPosition().y});
}

}  // namespace sr
