#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "base/reactive.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "scenes/kit/step_aside.h"
#include "ship/cut_scene.h"

namespace sr {

class Image;
class Label;
class Node;
class UIElement;

/// Plays the crew's dialogues on the home ship: the cabin scenes when a cabin becomes the current room and the
/// item scenes when a piece's grade is claimed. The camera goes to the scene's cabin, the header, the bar and the
/// cards step aside, and each tap on the overlay shows the next phrase with its speaker enlarged and named and
/// the listeners darkened; the skip button ends the whole run at once. `InCutScene` tells the rest of the game
/// (the crew keeps quiet meanwhile). A lost connection replays the scene under way from its first phrase.
class CutSceneController : public Component {
public:
    static CutSceneController* Instance;
    static Reactive<bool> InCutScene;

    // Set by the scene.
    std::vector<CutScene> _script;
    std::array<Ref<Image>, 3> _npcs;
    std::array<Ref<Node>, 3> _shadows;  // on the floor under each portrait, shown with it
    Ref<Node> _firstNameTag, _secondNameTag, _firstBubbleArrow, _secondBubbleArrow;
    Ref<Label> _firstNameTagText, _secondNameTagText, _bubbleText;
    Ref<UIElement> _overlay;  // ("CutScene", "Homeship")
    /// The bottom bar, which steps aside while the crew talks.
    Ref<Node> _bottomBar;
    /// The page's own controls (the rooms and engine tabs), which step aside too and come back only if they were
    /// showing.
    std::vector<Ref<Node>> _pageControls;
    /// The picture of a portrait by its name; none for a name without one.
    std::function<SpritePtr(const std::string&)> _portrait;
    /// Glides the home-ship camera to the room of that number.
    std::function<void(int)> _moveCamera;

    void StartCabinCutScene();
    void StartItemCutScene(int piece);
    void NextPhrase();
    void Skip();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Begin(std::vector<const CutScene*> scenes);
    void StartDialog();
    void EndDialog();
    void ShowPhrase(const CutScenePhrase& phrase);
    void ShowUi(bool on);
    void HandleDisconnect();

    CutScenePlayer _player;
    bool _playing = false;
    kit::StepAside _hiddenControls;
};

}  // namespace sr
