#include "scenes/race/windows/sailrace_popup.h"

#include "engine/scene/node.h"
#include "scenes/race/windows/race_window_util.h"
#include "ui/tooltips.h"

namespace sr {

void SailracePopup::OnCreate() {
    Init();
    Hide();
}

void SailracePopup::OnDestroy() {
    Teardown();
}

void SailracePopup::Show() {
    if (_root) TooltipsUtil::Tooltip(*_root, race_ui::kTooltipTime);
}

bool SailracePopup::Shown() const {
    return _root && _root->ActiveSelf();
}

void SailracePopup::Hide() {
    if (Shown() && Tooltips::Instance) Tooltips::Instance->Clean();
    race_ui::SetActive(_root, false);
}

}  // namespace sr
