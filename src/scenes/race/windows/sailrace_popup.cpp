#include "scenes/race/windows/sailrace_popup.h"

#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "scenes/race/windows/race_window_util.h"
#include "ui/tooltips.h"

namespace sr {

void SailracePopup::OnStart() {
    Init();
    // A panel with an element of its own hides itself when it comes alive; a bare panel is hidden here.
    if (_root && !_root->Get<UIElement>()) _root->SetActive(false);
}

void SailracePopup::OnDestroy() {
    Teardown();
}

void SailracePopup::Show() {
    if (_root) TooltipsUtil::Tooltip(*_root, race_ui::kTooltipTime);
}

bool SailracePopup::Shown() const {
    if (!_root) return false;
    if (const auto* element = _root->Get<UIElement>()) return element->Visible();
    return _root->ActiveSelf();
}

void SailracePopup::Hide() {
    if (!Shown()) return;
    if (Tooltips::Instance) Tooltips::Instance->Clean();
    if (auto* element = _root->Get<UIElement>()) {
        element->Hide();
    } else {
        _root->SetActive(false);
    }
}

}  // namespace sr
