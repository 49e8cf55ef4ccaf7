#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "session/sailrace_handler.h"

namespace sr {

class Image;
class Label;
class MChest;

/// One row of a chest's contents: the item's icon, name, count and drop chance.
class ChestInfoOptionView : public Component {
public:
    void UpdateView(const std::string& name, const std::string& count, const std::string& value, SpritePtr sprite);

    // Set by the scene.
    Ref<Label> _improvementCount, _improvementName, _improvementValue;
    Ref<Image> _improvementIcon;
};

/// The popup that lists what a chest may hold and how likely each item is. A chest that is none lists nothing.
class QuestChestPopupView : public SailraceHandler {
public:
    static QuestChestPopupView* Instance;

    void Show(const MChest* chest);

    // Set by the scene.
    Ref<Node> _content;
    std::function<ChestInfoOptionView&(Node& content)> _row;
    Ref<Image> _mainIcon;
    Ref<Label> _title, _header;

protected:
    void Init() override;
    void Destroyed() override;

private:
    std::vector<ChestInfoOptionView*> _rows;
};

}  // namespace sr
