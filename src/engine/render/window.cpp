#include "engine/render/window.h"

#include <cstdlib>

#include <SDL.h>

#include "base/log.h"
#include "engine/render/gl_context.h"
#include "engine/render/window_watch.h"

namespace sr {

namespace {

constexpr int kStencilBits = 8;
constexpr int kMinWidth = 180;
constexpr int kMinHeight = 320;

SDL_Window* AsWindow(void* w) {
    return static_cast<SDL_Window*>(w);
}

}  // namespace

namespace {
unsigned gGeneration = 0;
}  // namespace

bool HasGlContext() {
    return SDL_GL_GetCurrentContext() != nullptr;
}
unsigned GlContextGeneration() {
    return gGeneration;
}

Window::Window(const WindowOptions& options) {
    // Without a display SDL would quietly fall back to drawing off screen, and a window nobody sees is no window.
    // Off-screen drawing has to be asked for by name.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver == nullptr || *driver == 0) {
        const char* x11 = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        const bool hasX11 = x11 != nullptr && *x11 != 0, hasWayland = wayland != nullptr && *wayland != 0;
        if (!hasX11 && !hasWayland) {
            throw WindowError("no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset)");
        }
        if (!hasWayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    }
    // A driver that cannot start says why in our one line; its own warnings would only repeat it.
    setenv("EGL_LOG_LEVEL", "fatal", 0);
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw WindowError(std::string("no display to open a window on: ") + SDL_GetError());
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    // One hold on the GL library for the whole process, so that closing a window does not unload the driver:
    // its unreleased memory would then be reported as ours by the leak checker.
    static const bool held = SDL_GL_LoadLibrary(nullptr) == 0;
    if (!held) throw WindowError(std::string("no OpenGL ES 3 on this machine: ") + SDL_GetError());
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, kStencilBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options.width, options.height, flags);
    if (window == nullptr) {
        const std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw WindowError("cannot open a window with OpenGL ES 3: " + reason);
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        const std::string reason = SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw WindowError("no OpenGL ES 3 on this machine: " + reason);
    }
    _window = window;
    _context = context;
    _watch = std::make_unique<WindowWatch>(window);
    ++gGeneration;
    SDL_SetWindowMinimumSize(window, kMinWidth, kMinHeight);
    SDL_GL_SetSwapInterval(0);  // the frame loop paces itself
    SDL_StopTextInput();
}

Window::~Window() {
    // A window gone from outside cannot be closed again: the display would be waited on for news of it that never
    // comes. What the process holds of it ends with the process, just after.
    if (_watch->Lost()) return;
    SDL_GL_MakeCurrent(AsWindow(_window), nullptr);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    SDL_DestroyWindow(AsWindow(_window));
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Vec2 Window::PixelSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(AsWindow(_window), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

bool Window::Minimized() const {
    return (SDL_GetWindowFlags(AsWindow(_window)) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

bool Window::Pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(&event);
    NoteLoss();
    return !_quit;
}

void Window::WaitForEvent(std::chrono::milliseconds timeout) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(timeout.count())) != 0) Handle(&event);
}

void Window::Present() {
    if (_watch->Lost()) return;  // a window that has gone shows nothing
    SDL_GL_SwapWindow(AsWindow(_window));
}

void Window::StartTextInput() {
    SDL_StartTextInput();
}
void Window::StopTextInput() {
    SDL_StopTextInput();
}

Vec2 Window::ToPixels(int x, int y) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(AsWindow(_window), &w, &h);
    const Vec2 pixels = PixelSize();
    // Mouse positions come in window points; a high-density screen has more pixels than points.
    const float sx = w > 0 ? pixels.x / w : 1.0f, sy = h > 0 ? pixels.y / h : 1.0f;
    return {x * sx, pixels.y - y * sy};
}

bool Window::NoteLoss() {
    if (!_watch->Lost()) return false;
    if (!_lost) Log::Info("the game's window was closed from outside the game; quitting");
    _lost = _quit = true;
    return true;
}

void Window::Handle(const void* raw) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
    _watch->Note(raw);
    if (NoteLoss()) return;
    switch (e.type) {
        case SDL_QUIT: _quit = true; break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button != SDL_BUTTON_LEFT) break;
            _pressed = true;
            OnPointer.Raise({WindowPointer::Phase::Down, 0, ToPixels(e.button.x, e.button.y), true, {}});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT) break;
            _pressed = false;
            OnPointer.Raise({WindowPointer::Phase::Up, 0, ToPixels(e.button.x, e.button.y), false, {}});
            break;
        case SDL_MOUSEMOTION:
            OnPointer.Raise({WindowPointer::Phase::Move, 0, ToPixels(e.motion.x, e.motion.y), _pressed, {}});
            break;
        case SDL_MOUSEWHEEL: {
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            OnPointer.Raise({WindowPointer::Phase::Wheel,
                             0,
                             ToPixels(x, y),
                             _pressed,
                             {static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)}});
            break;
        }
        case SDL_TEXTINPUT: OnText.Raise(std::string(e.text.text)); break;
        case SDL_KEYDOWN:
            switch (e.key.keysym.sym) {
                case SDLK_BACKSPACE: OnKey.Raise(WindowKey::Backspace); break;
                case SDLK_DELETE: OnKey.Raise(WindowKey::Delete); break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER: OnKey.Raise(WindowKey::Return); break;
                case SDLK_ESCAPE: OnKey.Raise(WindowKey::Escape); break;
                case SDLK_LEFT: OnKey.Raise(WindowKey::Left); break;
                case SDLK_RIGHT: OnKey.Raise(WindowKey::Right); break;
                case SDLK_HOME: OnKey.Raise(WindowKey::Home); break;
                case SDLK_END: OnKey.Raise(WindowKey::End); break;
                case SDLK_TAB: OnKey.Raise(WindowKey::Tab); break;
                default: break;
            }
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) OnFocus.Raise(true);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) OnFocus.Raise(false);
            break;
        default: break;
    }
}

}  // namespace sr
