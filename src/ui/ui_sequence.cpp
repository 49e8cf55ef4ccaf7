/*
 * Runs popups one at a time from a deque whose front entry holds the turn. Append starts an entry
 * at once if it is alone; otherwise its turn comes when Next removes the one before it, normally
 * from the out-animation subscription made in Append. That subscription and the waits of the
 * show-callback live in the entry's scope, so removing the entry ends them.
 */
#include "ui/ui_sequence.h"

#include "engine/ui/ui_element.h"
#include "session/login_manager_util.h"
#include "ui/ui_utils.h"

namespace sr {

Reactive<bool> UiBlockedSequence::Blocked{false};

bool UiSequence::Contains(const UIElement& element) const {
    for (const Entry& entry : _queue)
        if (entry.element == &element) return true;
    return false;
}

// Null for an empty queue, and also when the front element has been destroyed while its entry
// remains.
UIElement* UiSequence::Head() const {
    return _queue.empty() ? nullptr : _queue.front().element.TryGet();
}

void UiSequence::Append(UIElement& element, ShowCallback callback) {
    if (Contains(element)) return;
    Entry entry{&element, std::move(callback), std::make_shared<Scope>()};
    auto advance = std::make_shared<Subscription>();
    *advance = element.onOutFinish.Subscribe(*entry.scope, [this, advance, self = &element] {
        advance->Dispose();
        if (Head() == self) {
            Next();
        } else {
            // Shown and closed before its turn (its caller showed it at once): it has been seen, so it leaves the
            // queue, and the head on screen keeps its turn.
            Drop(*self);
        }
    });
    LoginManagerUtil::AddToDisconnect(*advance);
    // The entry must be in the queue before RunHead, which reads the front.
    _queue.push_back(std::move(entry));
    if (_queue.size() == 1) RunHead();
}

void UiSequence::Append(std::string_view name, std::string_view category) {
    UIElement* element = UIUtils::First(name, category);
    if (!element) return;
    Append(*element, [element = Ref<UIElement>(element)](Owner&) {
        if (element) element->Show();
    });
}

void UiSequence::Drop(const UIElement& element) {
    for (auto it = _queue.begin(); it != _queue.end(); ++it) {
        if (!(it->element == &element)) continue;
        Entry dropped = std::move(*it);
        _queue.erase(it);
        return;
    }
}

void UiSequence::RunHead() {
    // The callback may drop its own entry (and so the function being run); the copies keep both alive meanwhile.
    std::shared_ptr<Scope> scope = _queue.front().scope;
    ShowCallback callback = _queue.front().callback;
    if (callback) callback(*scope);
}

void UiSequence::Next() {
    if (_queue.empty()) return;
    // Held until the end of the method, so the old entry is released only after the next callback
    // or OnQueueEnd has run.
    Entry dropped = std::move(_queue.front());
    _queue.pop_front();
    if (_queue.empty()) {
        OnQueueEnd.Execute();
    } else {
        RunHead();
    }
}

void UiSequence::Check(Owner& owner, std::function<void()> callback) {
    if (_queue.empty()) {
        callback();
        return;
    }
    auto once = std::make_shared<Subscription>();
    *once = OnQueueEnd.Subscribe(owner, [once, callback = std::move(callback)] {
        once->Dispose();
        callback();
    });
}

void UiSequence::Clear() {
    std::deque<Entry> dropped;
    dropped.swap(_queue);
}

void UiSequence::HideAndClean() {
    std::deque<Entry> dropped;
    dropped.swap(_queue);
    for (Entry& entry : dropped) {
        // The scope goes first: the out-animation started by Hide must not move this queue on.
        entry.scope.reset();
        if (UIElement* element = entry.element.TryGet(); element && element->Visible()) element->Hide();
    }
}

UiBlockedSequence::UiBlockedSequence() {
    // The flag rises while the queue is still empty. OnQueueEnd lowers it; Clear and HideAndClean
    // do not.
    Blocked.Set(true);
    OnQueueEnd.Subscribe(_scope, [] { Blocked.Set(false); });
}

}  // namespace sr
