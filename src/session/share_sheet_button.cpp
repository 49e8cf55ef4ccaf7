/*
 * Binds a button's tap to the platform's share sheet with the latest text the screen supplied.
 */
#include "session/share_sheet_button.h"

#include "engine/scene/node.h"
#include "engine/widgets/button.h"
#include "platform/services/device.h"
#include "session/services.h"

namespace sr {
namespace {

constexpr const char* kChooserTitle = "Sailrace Dash";

}  // namespace

void ShareSheetButton::OnCreate() {
    if (!ShareButton) ShareButton = GetNode().Get<Button>();
}

void ShareSheetButton::ShareFact(std::string text, std::function<void()> shared) {
    if (!ShareButton && GetNode().Get<Button>()) ShareButton = GetNode().Get<Button>();
    if (!ShareButton) return;
    // Without this, each new text would add a listener and one tap would share the old texts too.
    ShareButton->RemoveAllListeners();
    ShareButton->AddListener(*this, [text = std::move(text), shared = std::move(shared)] {
        // The share's result is ignored, so `shared` does not depend on it.
        if (auto* device = Services::device) device->ShareText(text, kChooserTitle, [](bool) {});
        if (shared) shared();
    });
}

}  // namespace sr
