/*
 * Draws a raid target's room and engine and puts an aim on each built piece. Show rebuilds the
 * room from the target: walls, pieces in draw order with their damage marks, then the aims. The
 * other methods work on what it left: ShowAttackButtons switches the aims, ShowDamage turns on a
 * mark and HitPoint gives the node of a piece. The last two count pieces from 0 and take a
 * negative index for the engine.
 */
#include "scenes/raid/target_ship_view.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "base/json.h"
#include "base/log.h"
#include "config/game_model.h"
#include "config/records/m_project.h"
#include "config/records/m_ship.h"
#include "engine/assets/assets.h"
#include "engine/assets/resources.h"
#include "engine/scene/node.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "protocol/sailrace.pb.h"
#include "scenes/ship/room_layout.h"
#include "scenes/ship/ship_rooms_view.h"
#include "tutorial/tutorial_targets.h"

namespace sr {

namespace {

constexpr int kWall = 5;
constexpr Vec2 kRoomSize{720, 520};
constexpr Vec2 kAimSize{130, 130};

// Puts the sprite's own pivot at `at`, counted from the parent's centre. A null sprite still
// yields an image, but its node's pivot and size are left as they were made.
Image& PlaceSprite(Node& parent, std::string name, const SpritePtr& sprite, Vec2 at) {
    Node& node = parent.AddChild(std::move(name));
    node.SetAnchors({0.5f, 0.5f});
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

// Clamps the ship's room number to the list: of 10 rooms, -1 gives the first and 12 the last. The
// empty list is ruled out first, as size() - 1 would wrap around there.
const MShipRoom* RoomOf(const Protocol::Ship& ship) {
    if (!GameModel::Project || GameModel::Project->Rooms.empty()) return nullptr;
    const auto& rooms = GameModel::Project->Rooms;
    const auto number = static_cast<std::size_t>(std::max(0, ship.currentroom()));
    return rooms[std::min(number, rooms.size() - 1)].get();
}

}  // namespace

void TargetShipView::Show(const Protocol::Target& target) {
    if (!_room) return;
    for (const auto& child : _room->Children()) child->Destroy();
    const auto& ship = target.ship();
    const MShipRoom* room = RoomOf(ship);
    _built.fill(false);
    if (room) {
        // The walls are asked for at level 1 at least, while a piece that is not built is asked
        // for at level 0.
        PlaceSprite(*_room, "Walls", ShipItemSprite(*room, kWall, std::max(1, ship.wallupgrade().current() + 1)),
                    {0, 0});
        const auto& layout = RoomLayout();
        const auto spots = layout.find(room->Id);
        std::vector<std::pair<int, int>> order;  // (draw order, piece)
        for (int k = 0; k < kPieces && k < static_cast<int>(room->Upgrades.size()); ++k) {
            int drawn = k;
            if (spots != layout.end()) {
                auto spot = spots->second.find(room->Upgrades[static_cast<std::size_t>(k)]->Id);
                if (spot != spots->second.end()) drawn = spot->second.order;
            }
            order.emplace_back(drawn, k);
        }
        // Pairs compare by draw order and then by piece, so pieces of equal order still come in a
        // fixed sequence.
        std::sort(order.begin(), order.end());
        for (auto [drawn, k] : order) {
            const auto at = static_cast<std::size_t>(k);
            const int current = k < ship.roomupgrades_size() ? ship.roomupgrades(k).current() : -1;
            // Pieces without a layout entry are spread along the floor: piece 0 at x = -360 + 720
            // / 6 = -240, piece 1 at -120, both at y = -260 + 60 = -200.
            Vec2 pivot{-kRoomSize.x / 2 + kRoomSize.x * float(k + 1) / 6, -kRoomSize.y / 2 + 60};
            if (spots != layout.end()) {
                auto spot = spots->second.find(room->Upgrades[at]->Id);
                if (spot != spots->second.end()) {
                    // The layout counts from the room's top left with y downwards, the node from
                    // its centre with y upwards: (0, 0) becomes (-360, 260).
                    pivot = {spot->second.pivot.x - kRoomSize.x / 2, kRoomSize.y / 2 - spot->second.pivot.y};
                }
            }
            Image& piece =
                PlaceSprite(*_room, "Item" + std::to_string(k + 1), ShipItemSprite(*room, k, current + 1), pivot);
            _pieces[at] = piece;
            Image& mark = PlaceSprite(piece.GetNode(), "Damaged", Assets::GetSprite("room_common/damage"), {0, 0});
            mark.GetNode().SetActive(k < ship.roomupgrades_size() && ship.roomupgrades(k).isdamaged());
            _damage[at] = mark;
            _built[at] = current >= 0;
        }
        // The aims go over every piece, so that none hides behind a nearer one.
        bool pointed = false;
        for (int k = 0; k < kPieces; ++k) {
            const auto at = static_cast<std::size_t>(k);
            if (!_pieces[at] || !_built[at]) continue;
            const Node& piece = _pieces[at]->GetNode();
            // The position is where the pivot stands, so the way from the pivot to the middle is
            // added: a piece 200 by 100 with pivot (0.5, 0) gets its aim 50 above its position.
            const Vec2 middle = piece.AnchoredPosition() + (Vec2{0.5f, 0.5f} - piece.Pivot()) * piece.SizeDelta();
            // Every aim has the one name the tutorial points at; its holder tells them apart.
            Node& holder = _room->AddChild("Aim" + std::to_string(k));
            holder.SetAnchors({0.5f, 0.5f});
            holder.SetSize(kAimSize);
            holder.SetAnchoredPosition(middle);
            Node& aim = holder.AddChild("AttackTarget");
            aim.SetAnchors({0, 0}, {1, 1});
            aim.SetSizeDelta({0, 0});
            auto& image = aim.Add<Image>();
            image.SetSprite(Assets::GetSprite("raid/aim"));
            image.preserveAspect = true;
            auto& button = aim.Add<Button>();
            button.AddListener(button, [this, k] { _onAim(k); });
            _aims[at] = holder;
            // The tutorial points at the first piece that can be hit; the space is the whole room.
            if (!pointed) ConnectRectToTutorial::Connect(aim, "AttackTarget");
            pointed = true;
        }
        TutorialTargets::Register("AttackTargetSpace", *_room);
    }
    // The engine does not depend on the room, so it is updated even when no room was found.
    _engineBuilt = ship.engineupgrade().current() >= 0;
    if (_engine) _engine->SetSprite(EngineSprite(ship.engineupgrade().current() + 1));
    if (_engineDamage) _engineDamage->GetNode().SetActive(ship.engineupgrade().isdamaged());
}

void TargetShipView::ShowDamage(int index) {
    if (index < 0) {
        if (_engineDamage) _engineDamage->GetNode().SetActive(true);
        return;
    }
    if (index < kPieces && _damage[static_cast<std::size_t>(index)]) {
        _damage[static_cast<std::size_t>(index)]->GetNode().SetActive(true);
    }
}

void TargetShipView::ShowAttackButtons(bool rooms, bool engine) {
    for (int k = 0; k < kPieces; ++k) {
        const auto at = static_cast<std::size_t>(k);
        if (_aims[at]) _aims[at]->SetActive(rooms && _built[at]);
    }
    if (_engineButton) _engineButton->SetActive(engine && _engineBuilt);
}

// Gives null for a piece that is not built or an index past the last, so callers have to check the
// result. The engine's node is given whether or not the engine is built.
Node* TargetShipView::HitPoint(int index) const {
    if (index < 0) return _engine ? &_engine->GetNode() : nullptr;
    if (index >= kPieces || !_built[static_cast<std::size_t>(index)]) return nullptr;
    const auto& piece = _pieces[static_cast<std::size_t>(index)];
    return piece ? &piece->GetNode() : nullptr;
}

}  // namespace sr
