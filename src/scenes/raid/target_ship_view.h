#pragma once

#include <array>
#include <functional>

#include "engine/geometry.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "protocol/sailrace.fwd.h"

namespace sr {

class Button;
class Image;
class Node;

namespace Protocol = Velmora::Protocol;

/// A rival's ship as a raid shows it: the cabin of its current room with its five pieces at their levels and
/// where the room layout puts them, a damage mark on a damaged piece, an aim on every built piece that a tap
/// bombs, and the engine beside it.
class TargetShipView : public Component {
public:
    static constexpr int kPieces = 5;

    // Set by the scene.
    Ref<Node> _room;  // the cabin is built in here, scaled to fit
    Ref<Image> _engine;
    Ref<Image> _engineDamage;
    Ref<Node> _engineButton;
    /// A tap on the aim of piece `index`.
    std::function<void(int index)> _onAim = [](int) {};

    void Show(const Protocol::Target& target);
    void ShowDamage(int index);
    void ShowAttackButtons(bool rooms, bool engine);
    /// Where a bomb on piece `index` lands, -1 the engine; none for a piece that is not built.
    [[nodiscard]] Node* HitPoint(int index) const;

private:
    std::array<Ref<Image>, kPieces> _pieces;
    std::array<Ref<Image>, kPieces> _damage;
    std::array<Ref<Node>, kPieces> _aims;
    std::array<bool, kPieces> _built{};
    bool _engineBuilt = false;
};

}  // namespace sr
