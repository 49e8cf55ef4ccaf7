/*
 * Refills a container with one row per chest item, hiding the old rows first so that those past
 * the new end stay hidden: with 5 rows and 3 items, rows 3 and 4 remain inactive.
 */
#include "meta/chests/chest_view_util.h"

#include "config/records/m_chest.h"
#include "config/records/m_game_item.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "ui/ui_utils.h"

namespace sr {

void ChestViewUtil::Fill(const MChest* chest, Node& container, const std::function<Node&(Node&)>& makeRow) {
    UIUtils::DeactivateChildren(container);
    if (!chest) return;
    for (std::size_t i = 0; i < chest->Items.size(); ++i) {
        const MGameItem& item = *chest->Items[i];
        Node& row = UIUtils::Instantiate(container, makeRow, i);
        if (auto* text = row.GetInChildren<Label>(true)) text->SetText(item.CountText());
        if (auto* image = row.GetInChildren<Image>(true)) image->SetSprite(item.SmallSprite());
        // Activated last, with its count and picture already written.
        row.SetActive(true);
    }
}

}  // namespace sr
