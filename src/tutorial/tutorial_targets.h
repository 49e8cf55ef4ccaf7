#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace sr {

class Node;

/// What the tutorial can point at and light up: the rectangles of named controls and areas ("SlotButton",
/// "BuildingSpace"), and the navigation elements it may hide or show. Scenes register them while they are built, so
/// a target on a page that starts hidden is known from the start. A later registration under a name replaces the
/// earlier one; a destroyed node is skipped, with a log line, wherever the tutorial asks for it.
class TutorialTargets {
public:
    enum class NavBarType { HomeShip, Sailrace, SailraceEvent, HomeshipEvent };

    struct NavBarElement {
        std::string name;
        NavBarType type;
        Ref<Node> navBarElement;
    };

    static void Register(const std::string& name, Node& rect);
    static void Unregister(const std::string& name, const Node& rect);
    /// The live rectangle of that name, or null (logged) when none is registered or it is gone.
    [[nodiscard]] static Node* Find(const std::string& name);
    [[nodiscard]] static bool Has(const std::string& name);
    /// Every registered name with a live rectangle.
    [[nodiscard]] static std::vector<std::string> Names();

    static void AddNavBar(std::string name, NavBarType type, Node& element);
    [[nodiscard]] static std::vector<NavBarElement>& NavBars();
};

/// Marks its node's rectangle as a tutorial target. `SetName` moves the registration to another name (the
/// ship's upgrade cards take the name of the slot they show); an empty name keeps the old one.
class ConnectRectToTutorial : public Component {
public:
    std::string spaceName;

    /// Adds the marker to `node` and registers it at once under `name` (none when empty).
    static ConnectRectToTutorial& Connect(Node& node, std::string name);
    void SetName(std::string tutorialSpaceName);

protected:
    void OnDestroy() override;
};

/// Registers its node as a navigation element of the tutorial, by name and type.
class ConnectNavBarToTutorial : public Component {
public:
    static ConnectNavBarToTutorial& Connect(Node& node, std::string name, TutorialTargets::NavBarType type);
};

}  // namespace sr
