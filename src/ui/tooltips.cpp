/*
 * Keeps at most one tooltip on screen and closes it on the first of four events: a tap, its timer,
 * a disconnect or the next tooltip. TooltipsUtil finds a component for a node and passes it to the
 * current manager; without a manager the call shows nothing. Show, Hide and Clean all work on one
 * list of references that can go empty, so a tooltip destroyed elsewhere is skipped.
 */
#include "ui/tooltips.h"

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "net/client.h"
#include "ui/ui_utils.h"

namespace sr {

namespace {
constexpr Seconds kShortest{0.1};
constexpr const char* kTimer = "TooltipTimeout";
}  // namespace

Tooltips* Tooltips::Instance = nullptr;

void Tooltips::OnCreate() {
    Instance = this;
    Corvex::Client::OnDisconnect.Subscribe(*this, [this] { Clean(); });
}

void Tooltips::OnDestroy() {
    // A newer manager may have taken Instance already, and must keep it.
    if (Instance == this) Instance = nullptr;
}

void Tooltips::OnFrame() {
    if (GetEngine().GetInput().PrimaryWentDown()) Clean();
}

void Tooltips::Show(Component& tooltip, Seconds timeout) {
    Clean();
    _tooltips.emplace_back(&tooltip);
    // An earlier timer would otherwise close a tooltip shown again without a timeout.
    Cancel(kTimer);
    if (timeout > kShortest)
        After(kTimer, timeout, [this, target = Ref<Component>(&tooltip)] {
            if (target) Hide(*target);
        });
    UIUtils::ShowUi(tooltip);
}

void Tooltips::Hide(Component& tooltip) {
    const auto removed = std::erase_if(_tooltips, [&tooltip](const Ref<Component>& t) { return t == &tooltip; });
    if (removed > 0) UIUtils::HideUi(tooltip);
}

void Tooltips::Clean() {
    if (_tooltips.empty()) return;
    std::vector<Ref<Component>> shown;
    // The list is emptied before any hiding, so a handler that calls back into this class finds no
    // tooltip left to hide twice.
    shown.swap(_tooltips);
    for (const Ref<Component>& tooltip : shown)
        if (Component* alive = tooltip.TryGet()) UIUtils::HideUi(*alive);
}

void TooltipsUtil::Tooltip(Component& component, Seconds timeout) {
    if (Tooltips::Instance) Tooltips::Instance->Show(component, timeout);
}

void TooltipsUtil::Tooltip(Node& node, Seconds timeout) {
    Component* picked = node.Get<UIElement>();
    if (!picked) picked = node.Get<Button>();
    if (!picked) picked = &node.Add<Button>();
    Tooltip(*picked, timeout);
}

}  // namespace sr
