#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace sr {

class Button;
class Label;

/// The development build's drop panel: the server's current drop and event chances, asked again after every bet
/// change, spin tap and upgrade so that the numbers follow the play. Outside a development build it removes itself.
class CalcDropMenu : public Component {
public:
    // Set by the scene.
    Ref<Label> _calcDrop;
    Ref<Label> _calcEvents;
    Ref<Button> _closeButton;

    /// Refreshes the panel.
    void Show();
    /// Asks the server for both tables; each answer is written as it comes, in whatever order.
    void InvokeCalcDrop();

    /// The calculator's JSON as lines: each "," a line break, braces removed.
    [[nodiscard]] static std::string AsLines(const std::string& json);

protected:
    void OnCreate() override;
    void OnStart() override;
};

}  // namespace sr
