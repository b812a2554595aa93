// Asks the X window titled by argv[1] to close, as a window manager's close
// button does (a WM_DELETE_WINDOW message). Exit status 1 when no such
// window exists.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstring>

namespace {

// Walks the window tree depth first, testing each window before its children, and returns the
// first whose name equals the title exactly, or 0; main starts it at the root window and sends the
// close message to the result.
Window find(Display* display, Window window, const char* title)
{
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name != nullptr) {
        const bool match = std::strcmp(name, title) == 0;
        XFree(name);
        if (match)
            return window;
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count)) {
        // A match ends the loop early but not the function, so the child list is still freed.
        for (unsigned int i = 0; i < count && found == 0; ++i)
            found = find(display, children[i], title);
        if (children != nullptr)
            XFree(children);
    }
    return found;
}

} // namespace

int main(int argc, char** argv)
{
    // Status 2 keeps a wrong call or a missing display apart from 1, no such window.
    if (argc != 2) {
        std::fprintf(stderr, "usage: close_window TITLE\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "close_window: no display\n");
        return 2;
    }
    const Window window = find(display, DefaultRootWindow(display), argv[1]);
    if (window == 0) {
        XCloseDisplay(display);
        return 1;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    // Format 32 makes Xlib read the data as longs, even where a long has 64 bits.
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server sends the event to the client that created the window,
    // whatever events it selected.
    XSendEvent(display, window, False, NoEventMask, &event);
    // Closing also flushes the output buffer, where the message may still be waiting.
    XCloseDisplay(display);
    return 0;
}
