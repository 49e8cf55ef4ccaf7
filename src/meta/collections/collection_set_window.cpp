/*
 * Shows one collection set and lets the player step through the sets or claim the finished one.
 * Everything drawn comes from Set, which is called with a set to open, by the step methods, and
 * again through OnChanged whenever the shown set changes. The window owns no set: it points into
 * CollectionManager's Items. While it is visible, drawing a set also marks its cards as read,
 * which writes the preferences and can lead back into Set.
 */
#include "meta/collections/collection_set_window.h"

#include "config/records/m_chest.h"
#include "config/records/m_collection_set.h"
#include "engine/assets/assets.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "meta/collections/collection_manager.h"
#include "meta/collections/collection_set.h"
#include "meta/collections/collections_page.h"
#include "session/analyst.h"

namespace sr {

namespace {

constexpr float kUnownedGrey = 1;

void Show(const Ref<Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

}  // namespace

CollectionSetWindow* CollectionSetWindow::Instance = nullptr;

void CollectionCard::Set(const MCollectionItem& card, int count) {
    if (_name) _name->SetText(card.Title());
    if (_icon) {
        auto atlas = Assets::GetAtlas(_atlas);
        // Without the atlas the picture is emptied, so a reused cell does not show the previous
        // card.
        _icon->SetSprite(atlas ? atlas->Find(card.SpriteId()) : nullptr);
        _icon->grey = count > 0 ? 0 : kUnownedGrey;
    }
    for (std::size_t i = 0; i < _stars.size(); ++i) Show(_stars[i], static_cast<int>(i) < card.Rarity);
    GetNode().SetAlpha(count > 0 ? 1.0f : 0.6f);
    Show(_counterRoot, count > 1);
    // The first copy is not a duplicate: 3 owned shows "+2", while 1 owned hides the counter.
    if (count > 1 && _counter) _counter->SetText("+" + std::to_string(count - 1));
}

void CollectionSetWindow::Init() {
    // The first window to start keeps the role, and Destroyed clears the pointer only if it names
    // this window.
    if (!Instance) Instance = this;
    CollectionManager::OnChanged.Subscribe(*this, [this](CollectionSet* set) {
        // A null set stands for a change to all sets. Changes to sets other than the shown one are
        // ignored.
        if (_data && (!set || set == _data)) Set(_data);
    });
    if (_complete) _complete->AddListener(*this, [this] { Complete(); });
}

void CollectionSetWindow::Destroyed() {
    if (Instance == this) Instance = nullptr;
}

void CollectionSetWindow::Disconnect() {
    UIElements::Current().Hide("CollectionSetWindow", "Main", true);
}

void CollectionSetWindow::Set(CollectionSet* set) {
    _data = set;
    // A null set only clears the pointer; the widgets keep their last content, and ChestInfo and
    // Complete then do nothing.
    if (!set) return;
    if (_captain) _captain->Set(set);
    // A set with fewer cards than the window has cells leaves the spare cells empty.
    for (std::size_t i = 0; i < _cards.size(); ++i) {
        if (!_cards[i]) continue;
        const bool used = i < set->Model->Items.size();
        _cards[i]->GetNode().SetActive(used);
        if (used) _cards[i]->Set(*set->Model->Items[i], set->Count(set->Model->Items[i]->Id));
    }
    if (_complete) {
        // The button is visible until the set is complete, but can be pressed only once every card
        // is owned.
        _complete->SetInteractable(set->CanComplete());
        _complete->GetNode().SetActive(!set->IsComplete);
    }
    Show(_fbFriends, set->IsComplete);
    if (_completeText) _completeText->color = set->CanComplete() ? _completeColor : _incompleteColor;
    // The position is searched for again on each call, because a set can be opened directly and
    // not only by stepping. It decides which arrows show and where Next and Previous go from; a
    // set not found in Items counts as position 0.
    _current = 0;
    for (std::size_t i = 0; i < CollectionManager::Items.size(); ++i) {
        if (CollectionManager::Items[i].get() == set) _current = static_cast<int>(i);
    }
    Show(_previous, _current > 0);
    Show(_next, _current + 1 < static_cast<int>(CollectionManager::Items.size()));
    // Only a visible window marks cards as read, so a refresh behind a closed window leaves the
    // badge alone. This stands last because it can run Set again from inside.
    if (UIElements::Current().IsVisible("CollectionSetWindow", "Main")) set->MarkRead();
}

void CollectionSetWindow::Next() {
    const int count = static_cast<int>(CollectionManager::Items.size());
    if (count == 0) return;
    // Wraps round: with 5 sets, position 4 leads to (4 + 1) % 5 = 0.
    Set(CollectionManager::Items[static_cast<std::size_t>((_current + 1) % count)].get());
}

void CollectionSetWindow::Previous() {
    const int count = static_cast<int>(CollectionManager::Items.size());
    if (count == 0) return;
    // Adding count keeps the value from going negative: with 5 sets, position 0 leads to (0 + 5 -
    // 1) % 5 = 4.
    Set(CollectionManager::Items[static_cast<std::size_t>((_current + count - 1) % count)].get());
}

void CollectionSetWindow::Swipe(SwipeDetector::SwipeDirection direction) {
    if (direction == SwipeDetector::SwipeDirection::Right) Previous();
    if (direction == SwipeDetector::SwipeDirection::Left) Next();
}

void CollectionSetWindow::ChestInfo() {
    if (_data && _showChest) _showChest(*_data);
}

void CollectionSetWindow::Complete() {
    if (!_data) return;
    // A set may pay no chest: the completion goes out all the same, without it.
    Json properties{{"id", _data->Model->Room}};
    if (_data->Model->Prize) properties["chest"] = _data->Model->Prize->Id;
    Analyst::LogEvent("collections_set_completed", properties);
    UIElements::Current().Hide("CollectionSetWindow", "Main");
    _data->Complete();
}

}  // namespace sr
