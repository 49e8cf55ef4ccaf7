#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace sr {

class Image;
class Label;
class Node;
class UIElement;

/// The popup over the race button that tells a change of the player's race place: the new place, by how much it
/// moved and which way. The first place seen in a run is only remembered. A cut-scene or a tap on the slot page
/// takes it away.
class PlaceOnRacePopupModel : public Component {
public:
    // Set by the scene.
    Ref<Image> _avatar;
    Ref<Label> _place;
    Ref<Label> _placeDiffrence;
    Ref<Node> _upArrow;
    Ref<Node> _downArrow;
    Ref<UIElement> _uiElement;

    void TryShowPopup();

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    void HidePopup();

    int _currentPlace = 0;
};

}  // namespace sr
