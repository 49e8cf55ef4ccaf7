/*
 * Fills the popup that lists a chest's contents. Show opens the window first, then walks the
 * chest's items and gives each one a row, which UpdateView fills; rows are kept in _rows between
 * calls and used again. Instance holds the first live popup, through which other code can reach
 * it.
 */
#include "meta/quests/quest_chest_popup_view.h"

#include <sstream>

#include "config/game_model.h"
#include "config/m_util.h"
#include "config/records/m_chest.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "race/sailrace_util.h"

namespace sr {

QuestChestPopupView* QuestChestPopupView::Instance = nullptr;

void ChestInfoOptionView::UpdateView(const std::string& name, const std::string& count, const std::string& value,
                                     SpritePtr sprite) {
    if (_improvementCount) _improvementCount->SetText(count);
    if (_improvementName) _improvementName->SetText(name);
    if (_improvementValue) _improvementValue->SetText(value + "%");
    if (_improvementIcon) _improvementIcon->SetSprite(std::move(sprite));
}

void QuestChestPopupView::Init() {
    if (!Instance) Instance = this;
}

void QuestChestPopupView::Destroyed() {
    if (Instance == this) Instance = nullptr;
}

void QuestChestPopupView::Show(const MChest* chest) {
    UIElements::Current().Show("QuestChestPopup", "Main");
    const std::size_t items = chest ? chest->Items.size() : 0;
    for (std::size_t i = 0; i < items; ++i) {
        // Rows are made only when the pool is too short: 3 rows and 5 items make 2 more. Without a
        // container or a row maker the remaining items are left out.
        if (i >= _rows.size()) {
            if (!_content || !_row) break;
            _rows.push_back(&_row(*_content));
        }
        const MGameItem& item = *chest->Items[i];
        std::ostringstream chance;
        chance << item.Chance;  // printed as stored
        _rows[i]->GetNode().SetActive(true);
        _rows[i]->UpdateView(item.ChestName(), SailraceUtil::ItemCount(item), chance.str(), item.SmallSprite());
    }
    // Rows left from a longer list are hidden, not destroyed; a null chest hides them all.
    for (std::size_t i = items; i < _rows.size(); ++i) _rows[i]->GetNode().SetActive(false);
    if (_header) _header->SetText(MUtil::Tr("Shop.Information.Chance"));
    if (_title) _title->SetText(MUtil::Tr("Sailrace.League.Reward"));
    if (_mainIcon) _mainIcon->SetSprite(GameModel::Sprite(chest));
}

}  // namespace sr
