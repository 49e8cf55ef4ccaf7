#pragma once

#include <functional>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "session/sailrace_handler.h"
#include "ui/widgets/layout_widgets.h"

namespace sr {

class CollectionSet;
class Image;
class Label;

/// One set's tile: the room's captain, the owned share of the set, a badge for cards not looked at, and the
/// complete, in-progress and locked looks. A tap opens the set's window.
class CollectionSetWidget : public Component {
public:
    void Set(CollectionSet* set);
    void Activate();
    [[nodiscard]] CollectionSet* Data() const { return _data; }

    // Set by the scene.
    std::vector<Ref<Image>> _capitanIcon;
    Ref<Label> _captainName, _counter, _unlockText;
    Ref<Node> _notification, _completeState, _progressState, _enableState, _disableState;
    /// The captain's picture by room.
    std::function<SpritePtr(int room)> _captainSprite;

private:
    CollectionSet* _data = nullptr;
};

/// The collections page: every room's set as a tile, nine to a page, with a coming-soon tile after the last.
class CollectionsPage : public SailraceHandler {
public:
    /// Tiles make this many pages at `perPage` a page; the last has room for the coming-soon tile.
    [[nodiscard]] static int Pages(int tiles, int perPage);
    [[nodiscard]] int MaxPage() const { return Pages(static_cast<int>(_widgets.size()), WidgetsPerPage); }
    [[nodiscard]] int Page() const { return _currentPage; }

    void Show();
    void Changed();
    void Refresh();
    void Next();
    void Previous();
    /// A swipe of the page's detector, ignored while a set's window is open: to the right the previous page, to
    /// the left the next; up and down nothing.
    void Swipe(SwipeDetector::SwipeDirection direction);

    // Set by the scene.
    int WidgetsPerPage = 9;
    std::function<CollectionSetWidget&(Node& content)> _template;
    /// Puts a tile (or the coming-soon tile) at a cell of its page.
    std::function<void(Node& tile, int cell)> _place;
    Ref<Node> _contentRoot, _comingSoon, _previous, _next;
    Ref<Label> _pagesCounter;

protected:
    void Init() override;

private:
    void Arrows();
    std::vector<CollectionSetWidget*> _widgets;
    int _currentPage = 0;
};

}  // namespace sr
