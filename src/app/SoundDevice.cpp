#include "app/SoundDevice.hpp"

#include <AL/alc.h>

bool soundDeviceOpen()
{
    // SFML makes its context current for the whole process once it has a
    // device, and has no other way to say whether it has one.
    return alcGetCurrentContext() != nullptr;
}
