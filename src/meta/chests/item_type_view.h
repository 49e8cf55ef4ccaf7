#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace sr {

class Image;
class Label;
class MGameItem;
class SizeFitter;

/// One row of a list of items: the item's small picture, its name and, where the row has them, its count and its
/// chance. The name is written again on a language change; the row's size fitter rests for that frame and fits
/// the new name the frame after.
class ItemTypeView : public Component {
public:
    void Init(const MGameItem& item);

    // Set by the scene; `_value`, `_chance` and `_sizeFitter` may be left unset.
    Ref<Image> _icon;
    Ref<Label> _value;
    Ref<Label> _chance;
    Ref<Label> _name;
    Ref<SizeFitter> _sizeFitter;

    /// Writes the name in the current language.
    std::function<void()> OnLanguageChanged;

protected:
    void OnLateFrame() override;
};

}  // namespace sr
