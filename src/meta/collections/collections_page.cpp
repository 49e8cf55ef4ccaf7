/*
 * Lays out the collection sets as tiles on pages and opens a set's window from its tile. Changed
 * makes missing tiles and refills all of them, Refresh shows and places those of the current page,
 * and Arrows follows the page number. The number of pages comes from the number of tiles made, so
 * Changed has to run before the other two, as it does in Show. Tiles are kept and refilled, never
 * removed.
 */
#include "meta/collections/collections_page.h"

#include "config/m_util.h"
#include "config/records/m_collection_set.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "meta/collections/collection_manager.h"
#include "meta/collections/collection_set.h"
#include "meta/collections/collection_set_window.h"

namespace sr {

namespace {

// Inside CollectionsPage the member Show hides this function, so the page calls it as ::sr::Show.
void Show(const Ref<Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

}  // namespace

void CollectionSetWidget::Set(CollectionSet* set) {
    _data = set;
    if (!set) return;
    Show(_notification, set->IsNotify);
    Show(_completeState, set->IsComplete);
    Show(_progressState, !set->IsComplete);
    if (_counter) {
        // Counts kinds, not copies: 4 different cards owned out of 9 reads "4/9", however many
        // duplicates there are.
        _counter->SetText(std::to_string(set->Items.size()) + "/" + std::to_string(set->Model->Items.size()));
    }
    const SpritePtr captain = _captainSprite ? _captainSprite(set->Model->Room) : nullptr;
    for (auto& icon : _capitanIcon) {
        if (icon) icon->SetSprite(captain);
    }
    if (_captainName) _captainName->SetText(set->CaptainName());
    Show(_enableState, set->IsEnable);
    Show(_disableState, !set->IsEnable);
    // A set is enabled only once the ship is past its room, so the text names the next one: the
    // set of room 3 opens at room 4.
    if (!set->IsEnable && _unlockText) _unlockText->SetText(MUtil::Tr("collections.unlock", set->Model->Room + 1));
}

void CollectionSetWidget::Activate() {
    // A locked set's tile opens nothing.
    if (!_data || !_data->IsEnable || !CollectionSetWindow::Instance) return;
    // The window is shown before it is filled, because its Set marks the cards as read only while
    // the window is visible.
    UIElements::Current().Show("CollectionSetWindow", "Main");
    CollectionSetWindow::Instance->Set(_data);
    Show(_notification, false);
}

int CollectionsPage::Pages(int tiles, int perPage) {
    // The extra page is what leaves room for the coming-soon tile: at 9 a page, 8 tiles give 1
    // page, 9 give 2 and 20 give 3. A page size of 0 or less gives one page and avoids the
    // division.
    return perPage > 0 ? tiles / perPage + 1 : 1;
}

void CollectionsPage::Init() {
    CollectionManager::OnChanged.Subscribe(*this, [this](CollectionSet*) { Changed(); });
    if (UIElement* page = UIElements::Current().First("Collections", "Main")) {
        page->onInStart.Subscribe(*this, [this] { Show(); });
    }
}

void CollectionsPage::Show() {
    _currentPage = 0;
    Changed();
    Refresh();
    Arrows();
}

void CollectionsPage::Changed() {
    if (!_contentRoot || !_template) return;
    for (const auto& set : CollectionManager::Items) {
        CollectionSetWidget* widget = nullptr;
        for (CollectionSetWidget* made : _widgets) {
            // Tiles are matched by configured model, so a repeated call refills the tile it made
            // before instead of adding another.
            if (made->Data() && made->Data()->Model == set->Model) widget = made;
        }
        if (!widget) {
            widget = &_template(*_contentRoot);
            _widgets.push_back(widget);
        }
        widget->Set(set.get());
    }
    // Tiles made just now may stand after the coming-soon tile, so it is moved back to the end.
    if (_comingSoon) _comingSoon->SetAsLastSibling();
}

void CollectionsPage::Refresh() {
    for (std::size_t i = 0; i < _widgets.size(); ++i) {
        const int index = static_cast<int>(i);
        // Page 1 at 9 a page shows indexes 9 to 17, and index 11 lands in cell 2.
        const bool shown = _currentPage * WidgetsPerPage <= index && index < (_currentPage + 1) * WidgetsPerPage;
        _widgets[i]->GetNode().SetActive(shown);
        if (shown && _place && WidgetsPerPage > 0) _place(_widgets[i]->GetNode(), index % WidgetsPerPage);
    }
    if (_comingSoon && _place && WidgetsPerPage > 0) {
        // It takes the cell after the last tile: 20 tiles put it in cell 2, and 9 tiles put it in
        // cell 0 of a page of its own.
        _place(*_comingSoon, static_cast<int>(_widgets.size()) % WidgetsPerPage);
    }
    if (_pagesCounter) _pagesCounter->SetText(std::to_string(_currentPage + 1) + "/" + std::to_string(MaxPage()));
    ::sr::Show(_comingSoon, _currentPage + 1 == MaxPage());
}

void CollectionsPage::Arrows() {
    ::sr::Show(_previous, _currentPage > 0);
    ::sr::Show(_next, _currentPage + 1 < MaxPage());
}

void CollectionsPage::Next() {
    // The last page leads back to the first, just as Previous leads from the first to the last.
    _currentPage = _currentPage + 1 < MaxPage() ? _currentPage + 1 : 0;
    Refresh();
    Arrows();
}

void CollectionsPage::Swipe(SwipeDetector::SwipeDirection direction) {
    if (UIElements::Current().IsVisible("CollectionSetWindow", "Main")) return;
    if (direction == SwipeDetector::SwipeDirection::Right) Previous();
    if (direction == SwipeDetector::SwipeDirection::Left) Next();
}

void CollectionsPage::Previous() {
    _currentPage = _currentPage > 0 ? _currentPage - 1 : MaxPage() - 1;
    Refresh();
    Arrows();
}

}  // namespace sr
