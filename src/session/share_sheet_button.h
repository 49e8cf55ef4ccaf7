#pragma once

#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace sr {

class Button;

/// A share button of a screen that has something to brag about: a tap sends a short text through the platform's
/// share sheet. The screen hands it the text once it knows it; each new text replaces what the button did before.
class ShareSheetButton : public Component {
public:
    /// The button to share with; the one on the same node when the scene sets none.
    Ref<Button> ShareButton;

    /// Makes the button share `text`; `shared` runs once the sheet is open, when given.
    void ShareFact(std::string text, std::function<void()> shared = {});

protected:
    void OnCreate() override;
};

}  // namespace sr
