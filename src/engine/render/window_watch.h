#pragma once

namespace sr {

/// Hears of the game's X11 window going from outside the game: another client destroying the window, or killing
/// the game's connection to the display (with no window manager there is nobody to ask the game to close first).
/// Left to itself the X library answers either with an error message and ends the process on the spot, before
/// anything is saved; while a watch is on, the game hears of it instead and quits as if the player had closed the
/// window. A window of another kind is never lost this way and the watch does nothing for it.
/// One watch at a time: the X library's handlers are the process's.
class WindowWatch {
public:
    /// Watches `sdlWindow` (an SDL_Window).
    explicit WindowWatch(void* sdlWindow);
    ~WindowWatch();
    WindowWatch(const WindowWatch&) = delete;
    WindowWatch& operator=(const WindowWatch&) = delete;

    /// Takes one window-system event (an SDL_Event of type SDL_SYSWMEVENT).
    void Note(const void* sdlEvent);
    /// The window or the connection to its display has gone.
    [[nodiscard]] bool Lost() const;
};

}  // namespace sr
