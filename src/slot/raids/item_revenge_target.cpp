/*
 * Shows a row's hint and hides it through one named timer, which ShowHint sets to three seconds
 * and DisableHint to a tenth of one.
 */
#include "slot/raids/item_revenge_target.h"

#include "engine/scene/node.h"

namespace sr {

namespace {
constexpr Seconds kHintTime{3};
constexpr Seconds kHintAway{0.1};
constexpr const char* kHideName = "SetActiveFalse";
}  // namespace

void ItemRevengeTarget::ShowHint() {
    if (hint) hint->SetActive(true);
    // The earlier countdown goes first: a second tap at 2 s keeps the hint until 5 s, not 3 s.
    Cancel(kHideName);
    After(kHideName, kHintTime, [this] { SetActiveFalse(); });
}

void ItemRevengeTarget::DisableHint() {
    Cancel(kHideName);
    After(kHideName, kHintAway, [this] { SetActiveFalse(); });
}

void ItemRevengeTarget::SetActiveFalse() {
    if (hint) hint->SetActive(false);
}

}  // namespace sr
