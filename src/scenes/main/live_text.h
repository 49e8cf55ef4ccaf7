#pragma once

#include <functional>
#include <string>

#include "engine/scene/component.h"

namespace sr {
class Label;
}

namespace sr::scenes {

/// Keeps a label's text in the player's language: writes it at once and again at every language change.
class LiveText : public Component {
public:
    Label* label = nullptr;
    std::function<std::string()> text;

    void Write();

protected:
    void OnCreate() override;
};

/// Gives `label` the localized text of `key`, kept current across language changes by a `LabelLocalizer`.
Label& Live(Label& label, std::string key);

}  // namespace sr::scenes
