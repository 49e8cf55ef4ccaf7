#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/event.h"
#include "engine/animation/curve.h"
#include "engine/animation/tween.h"
#include "engine/scene/component.h"

namespace sr {

class Canvas;

/// One motion of an element's in or out animation, relative to the element's resting pose: an in-animation
/// comes from the offset pose to rest, an out-animation goes from rest to it.
struct UIAnimation {
    enum class Kind { Move, Scale, Fade, Rotate };
    Kind kind = Kind::Fade;
    Vec2 offset{};    // Move: canvas units away from rest; Scale: the scale away from rest
    float value = 0;  // Fade: the alpha away from rest; Rotate: degrees away from rest
    Seconds duration{0.3};
    Seconds delay{0};
    Ease ease = Ease::OutQuad;
};

/// A named piece of interface (page, popup, panel, tooltip) shown and hidden with its in and out animations and
/// registered by (name, category) while it exists, visible or not.
///
/// The visible flag flips at the start of a show and of a hide. The element's canvas is drawn from the start of a
/// show until the end of the out-animation. Showing a visible element and hiding a hidden one do nothing, except
/// that a show is still announced by name; a show during an out-animation turns it back. An instant show or hide
/// raises no animation events. Each animated moment plays its sound first, then raises the element's event, then
/// executes the matching global command.
class UIElement : public Component {
public:
    std::string name;
    std::string category;
    std::vector<UIAnimation> inAnimations;
    std::vector<UIAnimation> outAnimations;
    std::string inStartSound, inFinishSound, outStartSound, outFinishSound;
    bool visibleAtStart = false;
    /// Deactivates the node once hidden (and activates it to show).
    bool disableWhenHidden = false;
    /// Hides again this long after the in-animation ends; 0 keeps it shown.
    Seconds autoHide{0};
    /// UI motion goes on while game time is stopped.
    bool unscaledTime = true;

    void Show(bool instant = false);
    void Hide(bool instant = false);
    [[nodiscard]] bool Visible() const { return _visible; }
    [[nodiscard]] bool Animating() const { return _phase != Phase::Still; }

    Event<> onInStart;
    Event<> onInFinish;
    Event<> onOutStart;
    Event<> onOutFinish;

    static Command<UIElement*> RxOnInAnimationsStart;
    static Command<UIElement*> RxOnInAnimationsFinish;
    static Command<UIElement*> RxOnOutAnimationsStart;
    static Command<UIElement*> RxOnOutAnimationsFinish;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    enum class Phase { Still, In, Out };
    struct Rest {
        Vec2 position{};
        Vec2 scale{1, 1};
        float alpha = 1;
        float rotation = 0;
    };
    void Pose(const std::vector<UIAnimation>& animations, float elapsed, bool in);
    void PoseRest();
    void SetDrawn(bool drawn);
    void Moment(const std::string& sound, Event<>& event, Command<UIElement*>& command);
    void FinishIn();
    void FinishOut();
    [[nodiscard]] static float Length(const std::vector<UIAnimation>& animations);

    Canvas* _canvas = nullptr;
    Rest _rest;
    Tween _tween;
    Phase _phase = Phase::Still;
    bool _visible = false;
    bool _registered = false;
};

/// Every UI element that exists, by (name, category) in registration order; hidden ones included.
class UIElements {
public:
    static UIElements& Current();

    [[nodiscard]] std::vector<UIElement*> Get(std::string_view name, std::string_view category) const;
    [[nodiscard]] UIElement* First(std::string_view name, std::string_view category) const;
    [[nodiscard]] bool IsVisible(std::string_view name, std::string_view category) const;
    void Show(std::string_view name, std::string_view category, bool instant = false);
    void Hide(std::string_view name, std::string_view category, bool instant = false);
    [[nodiscard]] std::span<UIElement* const> All() const { return _elements; }

    /// Starts whatever the scenes wired to a named game event.
    void SendGameEvent(const std::string& name) { gameEvent.Raise(name); }
    Event<std::string> gameEvent;

    /// Raised inside every show call with (name, category), also when the element is already visible.
    Event<std::string, std::string> showCalled;
    /// Raised inside every hide call of a visible element.
    Event<std::string, std::string> hideCalled;

    /// Plays an element's sound by name; the audio layer sets it. Empty names are not played.
    std::function<void(const std::string&)> playSound;

private:
    friend class UIElement;
    void Register(UIElement& element) { _elements.push_back(&element); }
    void Unregister(UIElement& element) { std::erase(_elements, &element); }
    std::vector<UIElement*> _elements;
};

}  // namespace sr
