#pragma once

#include <string>

#include "base/event.h"
#include "engine/input/pointer.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace sr {

class Label;

/// A line of text the player types into. A tap focuses it and asks the window for text entry; Enter, Escape, a
/// tap elsewhere or disabling it ends the edit and raises `endEdit` with the text.
class TextField : public Component, public PointerHandler {
public:
    Ref<Label> text;
    Ref<Label> placeholder;  // shown while the text is empty
    int characterLimit = 0;  // in characters; 0 for none
    bool interactable = true;

    Event<std::string> valueChanged;
    Event<std::string> endEdit;

    /// Raised with true when some field wants typed text and false when none does; the app passes it on to the
    /// window.
    static Event<bool>& TextEntryWanted();

    void SetText(std::string value);
    [[nodiscard]] const std::string& Text() const { return _value; }
    [[nodiscard]] bool Focused() const { return _focused; }
    void Focus();
    void EndEdit();

    void OnClick(const PointerInfo& pointer) override;

protected:
    void OnCreate() override { Show(); }
    void OnDisable() override { EndEdit(); }

private:
    void Show();
    void Type(const std::string& typed);
    void Erase();

    std::string _value;
    bool _focused = false;
    Subscription _keys;
    Subscription _taps;
};

}  // namespace sr
