#include "engine/render/FullscreenWay.h"

#include "engine/input/InputState.h"

// The X headers come last: their macros (None, Success, True) would clash with names above.
#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace rf {
namespace {

#if defined(SDL_VIDEO_DRIVER_X11)

// Requests about a window that has gone fail with an X error, whose default handler would end
// the process: errors are counted while a check runs.
int trappedErrors = 0;

int TrapError(Display*, XErrorEvent*) {
    ++trappedErrors;
    return 0;
}

// The first window named by a WINDOW property, or 0.
Window WindowProperty(Display* display, Window window, Atom property) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Window named = 0;
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_WINDOW, &type, &format,
                           &count, &after, &data) == Success &&
        type == XA_WINDOW && format == 32 && count == 1 && data) {
        named = Window(reinterpret_cast<unsigned long*>(data)[0]);
    }
    if (data) XFree(data);
    return named;
}

// True when the root's ATOM list property holds the atom.
bool ListsAtom(Display* display, Window root, Atom list, Atom wanted) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool found = false;
    if (XGetWindowProperty(display, root, list, 0, 4096, False, XA_ATOM, &type, &format, &count,
                           &after, &data) == Success &&
        type == XA_ATOM && format == 32 && data) {
        const auto* atoms = reinterpret_cast<unsigned long*>(data);
        for (unsigned long i = 0; i < count && !found; ++i) found = Atom(atoms[i]) == wanted;
    }
    if (data) XFree(data);
    return found;
}

// True when a running window manager says it handles fullscreen requests: the root names the
// manager's check window, that window names itself (a manager that has quit leaves the root's
// property behind, naming a window that is gone), and the root's list of supported hints holds
// the fullscreen state.
bool ManagerHandlesFullscreen(Display* display) {
    const Window root = DefaultRootWindow(display);
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    const Atom supported = XInternAtom(display, "_NET_SUPPORTED", False);
    const Atom fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    const Window manager = WindowProperty(display, root, check);
    if (manager == 0) return false;
    XSync(display, False);
    trappedErrors = 0;
    XErrorHandler previous = XSetErrorHandler(TrapError);
    const Window named = WindowProperty(display, manager, check);
    XSync(display, False);
    XSetErrorHandler(previous);
    if (trappedErrors > 0 || named != manager) return false;
    return ListsAtom(display, root, supported, fullscreen);
}

#endif

}  // namespace

std::string VideoDriverName() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver ? driver : "none";
}

FullscreenWay FullscreenWayFor(SDL_Window* window) {
    const std::string driver = VideoDriverName();
    if (!window || driver == "offscreen" || driver == "dummy" || driver == "none")
        return FullscreenWay::Unavailable;
#if defined(SDL_VIDEO_DRIVER_X11)
    if (driver == "x11") {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 &&
            info.info.x11.display)
            return ManagerHandlesFullscreen(info.info.x11.display) ? FullscreenWay::WindowSystem
                                                                   : FullscreenWay::CoverDisplay;
    }
#endif
    return FullscreenWay::WindowSystem;
}

bool IsFullscreenToggle(const InputState& input) {
    if (input.GetKeyDown(KeyCode::F11)) return true;
    const bool enter = input.GetKeyDown(KeyCode::Return) || input.GetKeyDown(KeyCode::KeypadEnter);
    return enter && (input.GetKey(KeyCode::LeftAlt) || input.GetKey(KeyCode::RightAlt));
}

}  // namespace rf
