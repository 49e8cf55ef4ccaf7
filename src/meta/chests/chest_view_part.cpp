/*
 * Lists a chest's items as rows, making them all anew when a different chest is given, and passes
 * language changes on to the rows that listen.
 */
#include "meta/chests/chest_view_part.h"

#include "config/localization.h"
#include "config/records/m_chest.h"
#include "meta/chests/item_type_view.h"

namespace sr {

void ChestViewPart::OnCreate() {
    if (!_content) _content = &GetNode();
    Localization::OnLanguageChanged.Subscribe(*this, [this] {
        for (auto& row : _items) {
            if (row && row->OnLanguageChanged) row->OnLanguageChanged();
        }
    });
}

void ChestViewPart::Init(const MChest* chest) {
    // `_model` starts out null, so `_listed` tells a first call with no chest from a repeated one.
    // Chests are compared by address.
    if (_listed && chest == _model) return;
    _listed = true;
    _model = chest;
    for (auto& row : _items) {
        if (row) row->GetNode().Destroy();
    }
    _items.clear();
    if (!chest || !_content || !_row) return;
    for (const auto& item : chest->Items) {
        ItemTypeView& row = _row(*_content);
        row.Init(*item);
        row.GetNode().SetActive(true);
        _items.emplace_back(row);
    }
}

}  // namespace sr
