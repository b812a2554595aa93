#include "app/Platform.hpp"

#if defined(__unix__) && !defined(__APPLE__) && !defined(__ANDROID__)
#include <X11/Xlib.h>

#include <cstdlib>

bool canOpenWindow(std::string& why)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        const char* name = std::getenv("DISPLAY");
        why = name == nullptr || *name == '\0' ? "DISPLAY is not set"
                                               : std::string("the X display ") + name + " cannot be reached";
        return false;
    }
    XCloseDisplay(display);
    return true;
}
#else
bool canOpenWindow(std::string&)
{
    return true;
}
#endif
