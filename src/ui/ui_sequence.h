#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string_view>

#include "base/event.h"
#include "base/lifetime.h"
#include "base/reactive.h"
#include "engine/scene/ref.h"

namespace sr {

class UIElement;

/// A first-in first-out queue of popups shown one after the other: the head is on screen (or about to be), and
/// when its out-animation has finished the next one gets its turn. An element stands in a queue once; one that
/// is shown and closed while it waits (its caller showed it at once as well) leaves the queue without a turn.
///
/// Every entry owns what it waits for: its advance on the out-animation and whatever its show-callback waits on
/// (the callback receives the entry's owner). Dropping an entry ends all of it, so a dropped popup can neither
/// appear later nor move the queue on.
class UiSequence {
public:
    using ShowCallback = std::function<void(Owner& entry)>;

    UiSequence() = default;
    UiSequence(const UiSequence&) = delete;
    UiSequence& operator=(const UiSequence&) = delete;
    virtual ~UiSequence() = default;

    /// Executed when the queue runs empty after its last entry was advanced past.
    Command<> OnQueueEnd;

    /// Queues `element` unless it is queued already; its callback runs when it becomes the head.
    void Append(UIElement& element, ShowCallback callback);
    /// Queues the first element of (name, category) with a callback that shows it; nothing when none exists.
    void Append(std::string_view name, std::string_view category);
    /// Removes the head and gives the next entry its turn, or executes `OnQueueEnd` when none is left.
    void Next();
    /// Runs `callback` at once when the queue is empty, else once at its next end, for as long as `owner` lives.
    void Check(Owner& owner, std::function<void()> callback);
    /// Drops every entry; hides nothing.
    void Clear();
    /// Hides the visible queued elements (animated), then drops every entry; `OnQueueEnd` is not executed.
    void HideAndClean();

    [[nodiscard]] std::size_t Count() const { return _queue.size(); }
    [[nodiscard]] bool Contains(const UIElement& element) const;
    [[nodiscard]] UIElement* Head() const;

private:
    struct Entry {
        Ref<UIElement> element;
        ShowCallback callback;
        std::shared_ptr<Scope> scope;
    };
    void RunHead();
    /// Removes the entry of `element` behind the head, without giving anyone a turn.
    void Drop(const UIElement& element);

    std::deque<Entry> _queue;
};

/// A popup sequence whose existence holds the page queues back: `Blocked` rises when one is made and falls when
/// one of them runs empty (all share the flag).
class UiBlockedSequence : public UiSequence {
public:
    UiBlockedSequence();

    static Reactive<bool> Blocked;

private:
    Scope _scope;
};

}  // namespace sr
