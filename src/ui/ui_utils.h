#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/event.h"

namespace sr {

class Component;
class Node;
class UIElement;

/// One way for every screen to show, hide and ask about interface parts: a component's UI element when it has
/// one, else its node. Also the waits on an element's animations by (name, category), which work before the element
/// exists, and list filling that reuses rows.
class UIUtils {
public:
    [[nodiscard]] static UIElement* First(std::string_view name, std::string_view category);
    [[nodiscard]] static bool IsVisible(std::string_view name, std::string_view category);
    /// The element's visible flag; without an element, whether the node itself is active.
    [[nodiscard]] static bool IsVisible(const Component& component);

    /// Shows the element (animated) unless it is visible already; without an element activates the node.
    static void ShowUi(Component& component);
    /// Hides the element (animated) and runs `done` once its out-animation has finished; at once when it is hidden
    /// already or is a plain node (deactivated first). `done` runs at most once.
    static void HideUi(Component& component, std::function<void()> done = {});
    /// Hides the component at every drop of the connection, for as long as the component lives.
    static void HideUiWhenDisconnect(Component& component);

    /// Calls `handler` at each finished in- or out-animation of (name, category). The element registered now is
    /// followed alone; when none is, any element of that name and category that animates later is.
    static Subscription OnInAnimationsStart(Owner& owner, std::string name, std::string category,
                                            std::function<void()> handler);
    static Subscription OnInAnimationsFinish(Owner& owner, std::string name, std::string category,
                                             std::function<void()> handler);
    static Subscription OnOutAnimationsFinish(Owner& owner, std::string name, std::string category,
                                              std::function<void()> handler);
    /// As above, once only.
    static Subscription OnOutAnimationsFinishFirst(Owner& owner, std::string name, std::string category,
                                                   std::function<void()> handler);

    /// The row at `index` of `container`, made from `make` as the last child when the container is shorter.
    static Node& Instantiate(Node& container, const std::function<Node&(Node&)>& make, std::size_t index);
    static void DeactivateChildren(Node& container);
    /// Deactivates every child, then activates the one at `index`.
    static void Switch(Node& container, std::size_t index);
};

}  // namespace sr
