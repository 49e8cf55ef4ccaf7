/*
 * Turns off the active controls it is given and lists them until Restore; a second Hide adds to
 * that list, skipping those still off.
 */
#include "scenes/kit/step_aside.h"

namespace sr::kit {

void StepAside::Hide(const std::vector<Ref<Node>>& controls) {
    for (const auto& control : controls) {
        if (!control || !control->ActiveSelf()) continue;
        control->SetActive(false);
        _hidden.push_back(control);
    }
}

void StepAside::Restore() {
    for (auto& control : _hidden) {
        if (control) control->SetActive(true);
    }
    _hidden.clear();
}

}  // namespace sr::kit
