#pragma once

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

#include "base/event.h"
#include "engine/geometry.h"

namespace sr {

class WindowWatch;

/// What the mouse or a finger did, in drawable pixels from the bottom-left (y up). The left button acts as a finger.
struct WindowPointer {
    enum class Phase { Down, Move, Up, Wheel };
    Phase phase = Phase::Move;
    int id = 0;
    Vec2 position;
    bool pressed = false;  // the button is held (for Move)
    Vec2 wheel;            // notches, y up (for Wheel)
};

enum class WindowKey { Backspace, Delete, Return, Escape, Left, Right, Home, End, Tab };

struct WindowOptions {
    std::string title = "Sailrace Dash";
    int width = 540;
    int height = 960;
    bool visible = true;
};

/// A window or display that cannot be had, with a one-line reason for the player.
class WindowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The game's one window with its OpenGL ES 3 context (with a stencil buffer), and the events it brings: pointer,
/// text entry, keys, focus. Works off screen where the video driver allows it. A window closed or destroyed from
/// outside the game ends it as the player's own close does.
class Window {
public:
    explicit Window(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// The drawable size in pixels.
    [[nodiscard]] Vec2 PixelSize() const;
    /// Minimised or hidden: nothing on screen to draw.
    [[nodiscard]] bool Minimized() const;

    /// Raises the events that came in; false once the player has asked to close the window, or once it has gone.
    bool Pump();
    /// Sleeps until an event comes or `timeout` passes.
    void WaitForEvent(std::chrono::milliseconds timeout);
    void Present();

    void StartTextInput();
    void StopTextInput();

    Event<WindowPointer> OnPointer;
    Event<std::string> OnText;
    Event<WindowKey> OnKey;
    Event<bool> OnFocus;

private:
    void Handle(const void* event);
    /// Ends the game once its window has gone from outside it, and says so once; true once it has.
    bool NoteLoss();
    [[nodiscard]] Vec2 ToPixels(int x, int y) const;

    void* _window = nullptr;
    void* _context = nullptr;
    // Last to go, after the display it watches.
    std::unique_ptr<WindowWatch> _watch;
    bool _quit = false;
    bool _lost = false;
    bool _pressed = false;
};

}  // namespace sr
