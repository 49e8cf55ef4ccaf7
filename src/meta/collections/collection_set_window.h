#pragma once

#include <functional>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "session/sailrace_handler.h"
#include "ui/widgets/layout_widgets.h"

namespace sr {

class Button;
class CollectionSet;
class CollectionSetWidget;
class Image;
class Label;
class MCollectionItem;

/// A card cell of the set window: the card's picture, name and stars, and "+n" for its duplicates; an unowned
/// card shows dimmed.
class CollectionCard : public Component {
public:
    void Set(const MCollectionItem& card, int count);

    // Set by the scene.
    Ref<Image> _icon;
    Ref<Label> _name, _counter;
    std::vector<Ref<Node>> _stars;
    Ref<Node> _counterRoot;
    std::string _atlas = "cards";
};

/// The window of one set: its captain tile, a cell per card, the prize and the button that claims it once every
/// card is owned. Opening a set marks its cards as looked at.
class CollectionSetWindow : public SailraceHandler {
public:
    static CollectionSetWindow* Instance;

    void Set(CollectionSet* set);
    void Next();
    void Previous();
    /// A swipe of the window's detector: to the right the previous set, to the left the next.
    void Swipe(SwipeDetector::SwipeDirection direction);
    void ChestInfo();
    void Complete();
    [[nodiscard]] CollectionSet* Data() const { return _data; }

    // Set by the scene.
    Ref<CollectionSetWidget> _captain;
    std::vector<Ref<CollectionCard>> _cards;
    Ref<Button> _complete;
    Ref<Label> _completeText;
    Ref<Node> _fbFriends, _previous, _next;
    Color _completeColor = Color::White();
    Color _incompleteColor = Color::White();
    /// Shows the contents of a prize chest; the quest feature's popup when the scene wires it.
    std::function<void(const CollectionSet&)> _showChest;

protected:
    void Init() override;
    void Disconnect() override;
    void Destroyed() override;

private:
    CollectionSet* _data = nullptr;
    int _current = 0;
};

}  // namespace sr
