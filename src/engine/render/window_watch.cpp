#include "engine/render/window_watch.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace sr {

namespace {

// What the watch holds while it is on. The X library calls its handlers with no room for a pointer of ours.
struct Watched {
    Display* display = nullptr;
    ::Window window = 0;
    bool lost = false;
    XErrorHandler previous = nullptr;
    XIOErrorHandler previousIo = nullptr;
};
Watched gWatched;

int OnError(Display* display, XErrorEvent* error) {
    if (display == gWatched.display) {
        // Whatever is asked of a window that is gone fails; the game is on its way out and asks no more.
        if (gWatched.lost) return 0;
        if (error->resourceid == gWatched.window &&
            (error->error_code == BadWindow || error->error_code == BadDrawable)) {
            gWatched.lost = true;
            return 0;
        }
    }
    return gWatched.previous ? gWatched.previous(display, error) : 0;
}

int OnConnectionLost(Display* display) {
    if (display != gWatched.display) return gWatched.previousIo ? gWatched.previousIo(display) : 0;
    gWatched.lost = true;
    return 0;
}

// Returning, instead of ending the process, leaves the connection marked dead: every later call on it is a no-op.
void StayAlive(Display* /*display*/, void* /*unused*/) {}

}  // namespace

WindowWatch::WindowWatch(void* sdlWindow) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(static_cast<SDL_Window*>(sdlWindow), &info) || info.subsystem != SDL_SYSWM_X11) return;
    gWatched = {};
    gWatched.display = info.info.x11.display;
    gWatched.window = info.info.x11.window;
    gWatched.previous = XSetErrorHandler(OnError);
    gWatched.previousIo = XSetIOErrorHandler(OnConnectionLost);
    XSetIOErrorExitHandler(gWatched.display, StayAlive, nullptr);
    // The window's end comes as an X event that the game's own events do not carry.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

WindowWatch::~WindowWatch() {
    // After a loss the handlers stay on to the process's end, which may still touch the dead display.
    if (!gWatched.display || gWatched.lost) return;
    SDL_EventState(SDL_SYSWMEVENT, SDL_IGNORE);
    // Put back what came before, unless the handlers have been set again since: the display's own teardown does so.
    if (XErrorHandler now = XSetErrorHandler(gWatched.previous); now != OnError) XSetErrorHandler(now);
    if (XIOErrorHandler now = XSetIOErrorHandler(gWatched.previousIo); now != OnConnectionLost) XSetIOErrorHandler(now);
    gWatched = {};
}

void WindowWatch::Note(const void* sdlEvent) {
    const auto& event = *static_cast<const SDL_Event*>(sdlEvent);
    if (!gWatched.display || event.type != SDL_SYSWMEVENT || !event.syswm.msg) return;
    const SDL_SysWMmsg& message = *event.syswm.msg;
    if (message.subsystem != SDL_SYSWM_X11) return;
    const XEvent& x = message.msg.x11.event;
    if (x.type == DestroyNotify && x.xdestroywindow.window == gWatched.window) gWatched.lost = true;
}

bool WindowWatch::Lost() const {
    return gWatched.lost;
}

}  // namespace sr
