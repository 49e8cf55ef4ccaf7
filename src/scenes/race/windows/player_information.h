#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "base/reactive.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "protocol/sailrace.fwd.h"
#include "race/end_sailrace.h"
#include "session/sailrace_handler.h"

namespace sr {

class Button;
class Image;
class Label;
class Node;
class UIElement;

/// The window of one race player: face, name, race score, place, distance and speed, and what can be done about
/// them: attack a rival, repair or improve the own ship. Next and previous page through the places.
class PlayerInformation : public Component {
public:
    static PlayerInformation* Instance;
    static Command<> OnOpen;
    static Command<> OnClosed;

    // Set by the scene.
    Ref<Image> _avatar;
    Ref<Label> _name;
    Ref<Label> _sailracePoints;
    Ref<Label> _yourPlaceInSialrace;
    Ref<Label> _distance;
    Ref<Image> _distanceImage;
    Ref<Label> _speed;
    Ref<Image> _speedIcon;
    Ref<Node> _speedArrow;
    SpritePtr _speedNormalSprite;
    SpritePtr _speedBoostedSprite;
    SpritePtr _speedCrashedSprite;
    Ref<Node> _speedBoostIcon;
    Ref<Node> _speedCrashIcon;
    Ref<Node> _attackBtn;
    Ref<Node> _fixButton;
    Ref<Node> _improveButton;
    Ref<Button> _nextProfileButton;
    Ref<Button> _prevProfileButton;
    Ref<Node> _dontAllowAttackRect;
    Ref<Node> _myBack;
    Ref<Node> _enemyBack;
    Ref<Node> _you;
    Ref<UIElement> _element;

    void Show(std::int64_t playerId);
    void Hide();
    void Next();
    void Previous();
    void Attack();
    void Fix();
    void Improve();
    [[nodiscard]] static bool IsShowed() { return _isShowed; }
    [[nodiscard]] std::optional<std::int64_t> Shown() const { return _playerId; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void Fill();
    void ShowSpeed(const Protocol::SailraceShip& ship);
    void Page(int step);

    static bool _isShowed;
    std::optional<std::int64_t> _playerId;
};

}  // namespace sr
