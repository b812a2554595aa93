#include "platform/DisplayProbe.hpp"

// Windows draws its windows itself: there is no display server to reach.
bool canOpenWindow(std::string&)
{
    return true;
}
