#pragma once

#include <string>

#include "engine/engine_fixture.h"
#include "engine/ui/ui_element.h"

namespace sr::testing {

/// An engine with a live root and popups made on it: each popup fades in and out in 0.1 s.
class UITest : public EngineTest {
protected:
    UIElement& Popup(const std::string& name, const std::string& category = "Test") {
        Node& node = root.AddChild(name);
        auto& element = node.Add<UIElement>();
        element.name = name;
        element.category = category;
        element.inAnimations = {{UIAnimation::Kind::Fade, {}, -1, Seconds{0.1}}};
        element.outAnimations = {{UIAnimation::Kind::Fade, {}, -1, Seconds{0.1}}};
        Frames();
        return element;
    }
    /// Hides `element` and lets its out-animation end.
    void Close(UIElement& element) {
        element.Hide();
        Run(Seconds{0.2});
    }

    Node& root = LiveRoot();
};

}  // namespace sr::testing
