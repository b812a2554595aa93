#include "platform/DisplayProbe.hpp"

#include <X11/Xlib.h>

#include <cstdlib>

namespace {

// The display connection of the check, closed when the program ends: if it
// were the display's only client, closing it at once would make an X server
// that resets when its last client leaves (Xvfb does by default) refuse
// SFML's own connection a moment later, and SFML aborts when it cannot
// connect.
struct KeptDisplay {
    Display* display = nullptr;
    ~KeptDisplay()
    {
        if (display != nullptr)
            XCloseDisplay(display);
    }
};

KeptDisplay kept;

} // namespace

bool canOpenWindow(std::string& why)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        const char* name = std::getenv("DISPLAY");
        why = name == nullptr || *name == '\0' ? "DISPLAY is not set"
                                               : std::string("the X display ") + name + " cannot be reached";
        return false;
    }
    kept.display = display;
    return true;
}
