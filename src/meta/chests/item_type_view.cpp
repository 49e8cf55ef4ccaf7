#include "meta/chests/item_type_view.h"

#include <string>

#include "config/records/m_game_item.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "engine/widgets/layout_group.h"

namespace sr {

void ItemTypeView::Init(const MGameItem& item) {
    if (_icon) _icon->SetSprite(item.SmallSprite());
    if (_value) _value->SetText(item.CountText());
    if (_chance) _chance->SetText(std::to_string(static_cast<long long>(item.Chance)) + "%");
    // The name depends on the type alone; the row keeps that, so it outlives whatever list the item came from.
    OnLanguageChanged = [this, type = item.Type] {
        if (_name) _name->SetText(MGameItem(type, 0, 0, {}).ChestName());
        if (_sizeFitter) _sizeFitter->SetEnabled(false);
    };
    OnLanguageChanged();
}

void ItemTypeView::OnLateFrame() {
    if (_sizeFitter && !_sizeFitter->Enabled()) _sizeFitter->SetEnabled(true);
}

}  // namespace sr
