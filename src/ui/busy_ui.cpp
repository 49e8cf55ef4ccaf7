/*
 * Shows and hides the busy overlay through one counter and one visibility flag shared by all
 * callers. Registered buttons raise it on a click, and a failed purchase takes one count off
 * again. The spinner runs separately on its own named timer.
 */
#include "ui/busy_ui.h"

#include <map>

#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "platform/services/store.h"
#include "session/services.h"

namespace sr {

namespace {

constexpr const char* kName = "Busy";
constexpr const char* kCategory = "LoginManager";
constexpr const char* kStep = "Rotate";

int count = 0;

// One click listener per registered button; each ends with its button.
std::map<Button*, Subscription>& Registered() {
    static std::map<Button*, Subscription> registered;
    return registered;
}

}  // namespace

Reactive<bool> BusyUI::IsVisible{false};

void BusyUI::Show(bool reset) {
    // With `reset` two shows leave the count at 1. `Show()` followed by `Show(false)` makes it 2
    // and needs two hides.
    if (reset) count = 0;
    ++count;
    if (!IsVisible.Get()) {
        IsVisible.Set(true);
        UIElements::Current().Show(kName, kCategory);
    }
}

void BusyUI::Hide() {
    // A surplus hide stays at 0 instead of going negative, which would upset the next
    // `Show(false)`.
    count = std::max(0, count - 1);
    if (count == 0) {
        IsVisible.Set(false);
        UIElements::Current().Hide(kName, kCategory);
    }
}

int BusyUI::Count() {
    return count;
}

void BusyUI::Register(Button& button) {
    auto& registered = Registered();
    if (auto found = registered.find(&button); found != registered.end()) found->second.Dispose();
    registered[&button] = button.AddListener(button, [] { Show(); });
}

void BusyUI::OnCreate() {
    if (Services::store)
        Services::store->PurchaseFailed().Subscribe(*this, [](const std::string&, PurchaseFailure) { Hide(); });
}

void UIBusyRotation::Enable() {
    // Dropping the earlier timer keeps a repeated `Enable` from doubling the speed. At the
    // defaults, 12 steps of 30 degrees make a full turn in about 0.96 seconds.
    Cancel(kStep);
    Execute();
    Every(kStep, _timeBetweenRotate, _timeBetweenRotate, [this] { Execute(); });
}

void UIBusyRotation::Execute() {
    Node& node = GetNode();
    node.SetRotation(node.Rotation() - _degressRotate);
}

void UIBusyRotation::Disable() {
    Cancel(kStep);
}

}  // namespace sr
