#pragma once

#include <functional>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace sr {

class ItemTypeView;
class MChest;

/// A list of what a chest holds, a named row an item, written again in the new language when it changes.
class ChestViewPart : public Component {
public:
    /// Lists the chest's items; the chest already listed changes nothing, none empties the list.
    void Init(const MChest* chest);

    // Set by the scene: where the rows go, and how one is made.
    Ref<Node> _content;
    std::function<ItemTypeView&(Node& content)> _row;

protected:
    void OnCreate() override;

private:
    std::vector<Ref<ItemTypeView>> _items;
    const MChest* _model = nullptr;
    bool _listed = false;
};

}  // namespace sr
