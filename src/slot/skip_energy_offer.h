#pragma once

#include "base/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace sr {

class Label;

/// The text of the no-energy popup: when the next free energy comes and how much it brings. Closing the popup
/// passes the skip on to whoever listens (the social connect prompt, the invite offer).
class SkipEnergyOffer : public Component {
public:
    static bool UseSkip;
    static Command<> OnSkip;

    // Set by the scene.
    Ref<Label> energyOfferDescription;

    /// Bound to the popup's close button.
    void Skip();

protected:
    void OnStart() override;

private:
    void Describe();
};

}  // namespace sr
