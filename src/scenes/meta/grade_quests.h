#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/clock.h"
#include "engine/render/sprite.h"
#include "engine/scene/ref.h"
#include "session/sailrace_handler.h"

namespace sr {

class Image;
class Label;
class MChest;
class MShipRoom;
class Node;

/// The captain's widget on the home ship that walks the player through the pieces of the current room. It greets
/// the player in a new room, then names the first piece whose grade is not claimed with its picture and level
/// progress, offers the grade claim once the piece has reached its last level (the server answers with the prize
/// chest, and the piece's cut-scene follows the chest), and says so when the whole room is done.
///
/// The widget hides in the tutorial, on other pages and views, for a moment after a room change and while a
/// room prize chest waits; the greeting of a room is remembered on the device.
class GradeQuests : public SailraceHandler {
public:
    static GradeQuests* Instance;

    /// The widget's button: moves past the greeting, or opens and closes the popup of the selected piece.
    void Next();
    /// The claim button: sends the selected piece's grade claim.
    void Claim();
    /// Lists the offered prize chest's contents.
    void PrizeInfo();

    [[nodiscard]] int CurrentRoom() const { return _currentRoom; }
    [[nodiscard]] int CurrentPiece() const { return _currentPiece; }
    [[nodiscard]] const MChest* Prize() const { return _prize; }

    // Set by the scene.
    SpritePtr _starSprite;
    /// A piece's picture at its last level; none when the art has none.
    std::function<SpritePtr(const MShipRoom& room, int piece)> _pieceSprite;
    /// True while the home ship shows its rooms (not the engine, an attack or a move to the next room).
    std::function<bool()> _inRoomsView;
    /// Plays the item cut-scenes of a piece, numbered from 1.
    std::function<void(int piece)> _playCutScene;
    Ref<Image> _captainAvatar;
    Ref<Label> _questText;
    Ref<Label> _claimText;
    Ref<Label> _counter;
    Ref<Image> _questImage;
    Ref<Node> _info;
    Ref<Image> _progress;
    Ref<Node> _progressBar;
    Ref<Node> _questPopup;
    Ref<Node> _completePopup;
    /// The prize buttons, drawn as the offered chest.
    std::vector<Ref<Image>> _prizeImages;

    /// The greeting of a room is due until it was shown once on this device.
    [[nodiscard]] static std::string GreetingKey(int room);

protected:
    void Init() override;
    void OnStart() override;
    void Disconnect() override;
    void Destroyed() override;
    void LanguageChanged() override;

private:
    void HandleShipState();
    void UpdateVisibility();
    [[nodiscard]] bool Visible() const;
    void ShowInfoText(const std::string& key);
    void ShowPopup(Node& popup, Seconds fade);
    void HidePopup(Node& popup);
    void SetPrize(const MChest* prize);

    int _currentRoom = -1;
    int _currentPiece = -1;
    const MChest* _prize = nullptr;
    bool _isShowInfo = false;
    bool _holdAfterRoomChange = false;
    Subscription _joinWait;
    Subscription _captainWait;
    Subscription _popupWait;
    Subscription _cutSceneWait;
};

}  // namespace sr
