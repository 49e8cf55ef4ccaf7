/*
 * Fills the popup with the contents of an offer's chest, one row per item, and keeps the offer so
 * that the texts can be written again after a language change. Rows are made only when a chest
 * needs more than any before it; after a chest of 5 items, one of 2 refills rows 0 and 1 and hides
 * the other three.
 */
#include "meta/chests/chest_popup_view.h"

#include <sstream>
#include <string>

#include "config/game_model.h"
#include "config/m_util.h"
#include "config/records/m_chest.h"
#include "config/records/m_offer.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "engine/widgets/layout_group.h"
#include "meta/quests/quest_chest_popup_view.h"

namespace sr {

ChestPopupView* ChestPopupView::Instance = nullptr;

void ChestPopupView::Init() {
    if (!Instance) Instance = this;
}

void ChestPopupView::Destroyed() {
    if (Instance == this) Instance = nullptr;
}

void ChestPopupView::Show(const MSoftOffer& offer) {
    // Only the address is kept, so the offer must outlive its use here by LanguageChanged.
    _offer = &offer;
    if (Container) Container->Show();
    const MChest* chest = offer.Chest();
    const std::size_t items = chest ? chest->Items.size() : 0;
    for (std::size_t i = 0; i < items; ++i) {
        if (i >= _showedViews.size()) {
            // Without a container or a row maker the list stops at the rows it already has.
            if (!Content || !_row) break;
            _showedViews.emplace_back(_row(Content->GetNode()));
        }
        const MGameItem& item = *chest->Items[i];
        std::ostringstream chance;
        // A stream writes a fractional value such as 0.5 without the padding of std::to_string,
        // which gives 0.500000.
        chance << item.Chance;
        _showedViews[i]->GetNode().SetActive(true);
        if (auto* row = _showedViews[i]->GetNode().Get<LayoutGroup>()) row->SetEnabled(true);
        _showedViews[i]->UpdateView(MUtil::Name(item.Type), std::to_string(item.Count), chance.str(),
                                    item.SmallSprite());
    }
    if (Content) Content->spacing = static_cast<float>(_contentSpacing);
    for (std::size_t i = items; i < _showedViews.size(); ++i) {
        Node& row = _showedViews[i]->GetNode();
        row.SetActive(false);
        if (auto* layout = row.Get<LayoutGroup>()) layout->SetEnabled(false);
    }
    WriteTexts();
    if (MainIcon) MainIcon->SetSprite(GameModel::Sprite(chest));
    // Comes last, once the spacing is set and the right rows are active.
    if (Content) Content->Rebuild();
}

void ChestPopupView::LanguageChanged() {
    if (_offer) WriteTexts();
}

void ChestPopupView::WriteTexts() {
    if (Chance) Chance->SetText(MUtil::Tr("Shop.Information.Chance"));
    if (Name && _offer) Name->SetText(MUtil::Tr(_offer->Id));
}

}  // namespace sr
