#pragma once

#include <functional>
#include <vector>

#include "engine/scene/ref.h"
#include "session/sailrace_handler.h"

namespace sr {

class ChestInfoOptionView;
class Image;
class Label;
class LayoutGroup;
class MSoftOffer;
class UIElement;

/// The shop's popup of what a chest for coins may hold: the chest, its name and, a row an item, the item's
/// count and its chance. Rows are kept and reused; those past the chest's items are hidden.
class ChestPopupView : public SailraceHandler {
public:
    static ChestPopupView* Instance;

    void Show(const MSoftOffer& offer);

    // Set by the scene.
    std::function<ChestInfoOptionView&(Node& content)> _row;
    Ref<Image> MainIcon;
    Ref<Label> Name;
    Ref<Label> Chance;
    Ref<LayoutGroup> Content;
    Ref<UIElement> Container;
    int _contentSpacing = 20;

protected:
    void Init() override;
    void Destroyed() override;
    void LanguageChanged() override;

private:
    void WriteTexts();

    std::vector<Ref<ChestInfoOptionView>> _showedViews;
    const MSoftOffer* _offer = nullptr;
};

}  // namespace sr
