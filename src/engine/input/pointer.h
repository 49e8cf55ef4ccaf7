#pragma once

#include <cstdint>
#include <string>

#include "engine/geometry.h"
#include "engine/scene/ref.h"

namespace sr {

class Node;

/// One pointer event as the window layer (or the test driver) hands it over. Positions are window pixels from
/// the bottom-left, y up. The mouse is pointer 0 and acts as a finger: it counts only while a button is down.
struct PointerEvent {
    enum class Kind : std::uint8_t { Down, Move, Up, Cancel, Wheel };
    Kind kind = Kind::Move;
    int id = 0;
    Vec2 position{};
    float wheel = 0;  // notches, positive away from the user
};

/// A key or typed text for the focused text field, also from the window layer.
struct KeyEvent {
    enum class Key : std::uint8_t { None, Backspace, Delete, Enter, Escape, Left, Right, Home, End, Tab };
    Key key = Key::None;
    std::string text;  // UTF-8 typed text when `key` is None
};

/// A pointer as the handlers see it, positions on the canvas.
struct PointerInfo {
    int id = 0;
    Vec2 position{};       // now
    Vec2 pressPosition{};  // where it went down
    Vec2 delta{};          // since the previous event
    Ref<Node> pressed;     // the node that took the press
    bool dragging = false;
};

enum class TouchPhase : std::uint8_t { Began, Moved, Ended, Cancelled };

/// A finger of this frame, in window pixels, y up.
struct Touch {
    int id = 0;
    Vec2 position{};
    TouchPhase phase = TouchPhase::Began;
};

/// What a pointer handler wants to hear; a handler is found by walking up from the hit node to the first one that
/// wants that kind of event.
enum PointerInterest : std::uint8_t {
    kPointerPress = 1,   // down, up and click
    kPointerHover = 2,   // enter and exit
    kPointerDrag = 4,    // drag begin, drag, drag end (a drag cancels the click)
    kPointerScroll = 8,  // wheel
};

/// Mixed into a component to receive pointer events through hit testing. Clicks fire on release over the node that
/// took the press, unless the pointer started a drag in between.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    [[nodiscard]] virtual std::uint8_t PointerInterests() const { return kPointerPress | kPointerHover; }
    virtual void OnPointerDown(const PointerInfo& /*pointer*/) {}
    virtual void OnPointerUp(const PointerInfo& /*pointer*/) {}
    virtual void OnClick(const PointerInfo& /*pointer*/) {}
    virtual void OnPointerEnter(const PointerInfo& /*pointer*/) {}
    virtual void OnPointerExit(const PointerInfo& /*pointer*/) {}
    virtual void OnDragBegin(const PointerInfo& /*pointer*/) {}
    virtual void OnDrag(const PointerInfo& /*pointer*/) {}
    virtual void OnDragEnd(const PointerInfo& /*pointer*/) {}
    virtual void OnScroll(const PointerInfo& /*pointer*/, float /*notches*/) {}
};

}  // namespace sr
