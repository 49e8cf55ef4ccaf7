#pragma once

#include <string>

#include "base/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace sr {

class Label;
class UIElement;

/// The small race popup over the race button of the slot page: the race going, about to end, or finished, with
/// its timer. It tells each of these once: at the race's start, at its end record, and after a login at the first
/// known end time. A tap takes the player to the race page.
class SailracePopUp : public Component {
public:
    // Set by the scene.
    Ref<Label> _title;
    Ref<Label> _timer;
    Ref<UIElement> _uiElement;

    void ShowTimer();
    /// Waits for the first end time of a running race and tells it once.
    void RegisterTimer();
    void Show(const std::string& key);
    void EndSailrace();
    void Hide();

protected:
    void OnStart() override;

private:
    void Show();

    Subscription _timeToEnd;
};

}  // namespace sr
