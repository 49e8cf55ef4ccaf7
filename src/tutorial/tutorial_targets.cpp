/*
 * Keeps one program-wide map from names to rectangles and a separate list of navigation elements
 * for the tutorial to look up. `ConnectRectToTutorial` enters its node in the map and withdraws it
 * on destruction, while `ConnectNavBarToTutorial` only appends to the list. Both hold `Ref`s that
 * can outlive their nodes, so lookups by name test `Alive` before they use an entry.
 */
#include "tutorial/tutorial_targets.h"

#include <map>

#include "base/log.h"
#include "engine/scene/node.h"

namespace sr {

namespace {

// The named rectangles: both what the hand can point at and the spaces that can be lit.
std::map<std::string, Ref<Node>, std::less<>> tutorialPressSpaceDictionary;

}  // namespace

void TutorialTargets::Register(const std::string& name, Node& rect) {
    if (name.empty()) return;
    tutorialPressSpaceDictionary[name] = Ref<Node>(rect);
}

void TutorialTargets::Unregister(const std::string& name, const Node& rect) {
    // Erases only a dead entry or one that still points at `rect`. If page A and then page B
    // register "SlotButton", destroying A finds B's rectangle under the name and leaves it in
    // place.
    auto it = tutorialPressSpaceDictionary.find(name);
    if (it != tutorialPressSpaceDictionary.end() && (!it->second.Alive() || it->second.TryGet() == &rect))
        tutorialPressSpaceDictionary.erase(it);
}

Node* TutorialTargets::Find(const std::string& name) {
    auto it = tutorialPressSpaceDictionary.find(name);
    if (it == tutorialPressSpaceDictionary.end() || !it->second.Alive()) {
        Log::Warn("tutorial: no target \"{}\" on screen", name);
        return nullptr;
    }
    return it->second.TryGet();
}

// The same test as `Find` but without the log line, so it suits probing for a target that may well
// be absent.
bool TutorialTargets::Has(const std::string& name) {
    auto it = tutorialPressSpaceDictionary.find(name);
    return it != tutorialPressSpaceDictionary.end() && it->second.Alive();
}

std::vector<std::string> TutorialTargets::Names() {
    std::vector<std::string> names;
    for (const auto& [name, rect] : tutorialPressSpaceDictionary)
        if (rect.Alive()) names.push_back(name);
    return names;
}

// Appends without looking for duplicates, so one name can occur more than once. Readers of the
// list must check each `Ref` themselves.
void TutorialTargets::AddNavBar(std::string name, NavBarType type, Node& element) {
    NavBars().push_back({std::move(name), type, Ref<Node>(element)});
}

std::vector<TutorialTargets::NavBarElement>& TutorialTargets::NavBars() {
    static std::vector<NavBarElement> bars;
    return bars;
}

ConnectRectToTutorial& ConnectRectToTutorial::Connect(Node& node, std::string name) {
    auto& marker = node.Add<ConnectRectToTutorial>();
    marker.SetName(std::move(name));
    return marker;
}

void ConnectRectToTutorial::SetName(std::string tutorialSpaceName) {
    if (tutorialSpaceName.empty()) return;
    // The old name is released before `spaceName` is overwritten, as it is the key to the old
    // entry. Passing the node spares an entry that another node has since taken over.
    if (!spaceName.empty()) TutorialTargets::Unregister(spaceName, GetNode());
    spaceName = std::move(tutorialSpaceName);
    TutorialTargets::Register(spaceName, GetNode());
}

void ConnectRectToTutorial::OnDestroy() {
    if (!spaceName.empty()) TutorialTargets::Unregister(spaceName, GetNode());
}

ConnectNavBarToTutorial& ConnectNavBarToTutorial::Connect(Node& node, std::string name,
                                                          TutorialTargets::NavBarType type) {
    auto& marker = node.Add<ConnectNavBarToTutorial>();
    TutorialTargets::AddNavBar(std::move(name), type, node);
    return marker;
}

}  // namespace sr
