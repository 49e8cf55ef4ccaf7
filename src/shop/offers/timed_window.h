#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "base/clock.h"
#include "engine/scene/ref.h"

namespace sr {

class IapButton;
class Label;
class Node;
class UIElement;

/// The action window and restart time that every timed offer keeps: while the window is open the popup may show
/// and its side icon counts down; once it has closed, the restart time must pass before it may open again. The
/// window lives in the device store under the offer's key (see `TimedOfferState`). The store offers, the VIP
/// offers and the chest-keyed offers differ only in what closes a window and how long each part lasts.
class TimedWindow {
public:
    std::string Tag;

    /// The window is set and ends later than now.
    [[nodiscard]] bool IsActive() const;
    /// No restart time, or it has passed.
    [[nodiscard]] bool CanRestart() const;
    /// The window has ended but nothing has yet turned it into a restart time.
    [[nodiscard]] bool CanNext() const;
    [[nodiscard]] std::optional<std::int64_t> Action() const { return _action; }
    [[nodiscard]] std::optional<std::int64_t> Restart() const { return _restart; }

    [[nodiscard]] static std::int64_t Now();
    [[nodiscard]] static std::int64_t NowPlus(Ticks span);

    /// Gives the offer on `child` of `manager` its side icon, the button at "Icons/<child name>" under the manager,
    /// and the icon's countdown at "Root/Timer" under it; the icon hides until the offer's timer shows it.
    static void BindSideIcon(Node& manager, const Node& child, Ref<Node>& icon, Ref<Label>& countdown);

protected:
    TimedWindow() = default;
    ~TimedWindow() = default;
    TimedWindow(const TimedWindow&) = default;
    TimedWindow& operator=(const TimedWindow&) = default;

    /// Opens a window of `length` from now under `tag`, without restart time.
    void OpenWindow(const std::string& tag, Ticks length);
    /// Ends a window that has run out, or at once when `done` (bought, subscribed). A done window leaves no
    /// restart time, any other one a restart `cooldown` from now. True when a window ended here.
    bool EndWindowIfOver(bool done, Ticks cooldown);
    /// Reads the record under `key`; false when there is none or it cannot be read (the fields stay). A restart
    /// time that has passed goes, and with it the window unless `keepPastWindow`.
    bool LoadWindow(const std::string& key, bool keepPastWindow);
    /// Writes the record under `key` and flushes the store.
    void StoreWindow(const std::string& key) const;
    /// Clears both times and deletes the record under `key`; without flushing.
    void ForgetWindow(const std::string& key);
    /// Shows `icon` while the window is open and side icons may show; hands the time left to `countdown` then.
    void UpdateIcon(Node* icon, const std::function<void(std::optional<std::int64_t> end)>& countdown) const;
    /// Logs the clicks on the offer's store button with the popup's name and, when set, the trigger tag.
    void RegisterClick(IapButton& button, const UIElement& popup, std::function<std::string()> trigger) const;

    static void HideIfVisible(UIElement* popup, bool instant = false);

    std::optional<std::int64_t> _action;   // UTC ticks
    std::optional<std::int64_t> _restart;  // UTC ticks
};

}  // namespace sr
