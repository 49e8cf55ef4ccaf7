#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace sr {

class Image;
class Label;
class Node;

/// The main quest's side icon on the slot page: the quest group's picture and the time left in the group. It
/// shows while a main quest with an end runs, outside the tutorial, on the slot page; a tap opens the details.
class QuestIcon : public Component {
public:
    /// Goes to the slot page when another is current, then queues the quest details.
    void Activate();

    // Set by the scene.
    Ref<Node> _root;
    Ref<Image> _icon;
    Ref<Label> _timer;

protected:
    void OnStart() override;

private:
    void Refresh();
};

/// The reward mania's side icon: shown while a reward mania runs, with its time left and, on a tap, a tooltip
/// with the mania's prize chest.
class RewardManiaIcon : public Component {
public:
    /// Shows the tooltip for a few seconds.
    void Activate();

    // Set by the scene.
    Ref<Node> _root;
    Ref<Label> _timer;
    Ref<Node> _tooltip;
    /// Where the tooltip lists the prize chest's items, and how one row of it is made.
    Ref<Node> _prizeRoot;
    std::function<Node&(Node& content)> _prizeRow;

protected:
    void OnCreate() override;
    void OnStart() override;
};

}  // namespace sr
