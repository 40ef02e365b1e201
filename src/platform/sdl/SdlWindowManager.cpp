#include "platform/sdl/SdlWindowManager.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <optional>
#endif

namespace platform {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

// The functions of the X library that SDL loaded, taken from it: the program does not link it.
class XLibrary {
public:
    XLibrary() : library_(dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD)) {
        if (library_) {
            take("XInternAtom", internAtom);
            take("XGetWindowProperty", getWindowProperty);
            take("XFree", free);
            take("XSync", sync);
            take("XSetErrorHandler", setErrorHandler);
        }
    }
    ~XLibrary() {
        if (library_) {
            dlclose(library_);
        }
    }
    XLibrary(const XLibrary&) = delete;
    XLibrary& operator=(const XLibrary&) = delete;

    bool loaded() const {
        return internAtom && getWindowProperty && free && sync && setErrorHandler;
    }

    decltype(&XInternAtom) internAtom = nullptr;
    decltype(&XGetWindowProperty) getWindowProperty = nullptr;
    decltype(&XFree) free = nullptr;
    decltype(&XSync) sync = nullptr;
    decltype(&XSetErrorHandler) setErrorHandler = nullptr;

private:
    template <class Function> void take(const char* name, Function& function) {
        function = reinterpret_cast<Function>(dlsym(library_, name));
    }

    void* library_;
};

// A property naming a window that is gone fails; the error is not the program's end.
int ignoreError(Display*, XErrorEvent*) {
    return 0;
}

// The window `window`'s property `check` names, if any.
std::optional<Window> namedWindow(const XLibrary& x, Display* display, Window window, Atom check) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::optional<Window> named;
    if (x.getWindowProperty(display, window, check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                            &after, &data) == Success &&
        type == XA_WINDOW && format == 32 && count == 1) {
        named = *reinterpret_cast<Window*>(data);
    }
    if (data) {
        x.free(data);
    }
    return named;
}

} // namespace
#endif

bool hasWindowManager(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11) {
        return true;
    }
    const XLibrary x;
    if (!x.loaded()) {
        return true;
    }
    // A manager names a window of its own on the root window, and names it there again: a
    // name left behind by a manager that has gone names nothing.
    Display* display = info.info.x11.display;
    const Atom check = x.internAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) {
        return false;
    }
    x.sync(display, False);
    const auto previous = x.setErrorHandler(ignoreError);
    const std::optional<Window> manager =
        namedWindow(x, display, DefaultRootWindow(display), check);
    const bool running = manager && namedWindow(x, display, *manager, check) == manager;
    x.sync(display, False);
    x.setErrorHandler(previous);
    return running;
#else
    (void)window;
    return true;
#endif
}

} // namespace platform
