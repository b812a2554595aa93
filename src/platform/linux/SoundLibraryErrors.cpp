#include "platform/SoundLibraryErrors.hpp"

#include <dlfcn.h>

namespace {

// ALSA's snd_lib_error_handler_t.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);

void dropAlsaError(const char*, int, const char*, int, const char*, ...) {}

} // namespace

void silenceSoundLibraryErrors()
{
    // miniaudio opens libasound itself, later, and closes it again; opened
    // here first and never closed, it stays the one library that holds the
    // handler. Without ALSA there is nothing to silence.
    void* const alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa)
        return;
    using SetHandler = int (*)(AlsaErrorHandler);
    if (const auto setHandler = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        setHandler(dropAlsaError);
}
