#include "platform/QuietSoundLibraries.hpp"

#include <dlfcn.h>

namespace {

// ALSA's error handler (snd_lib_error_handler_t) and the call that sets it;
// a null handler puts ALSA's own, which prints to the standard error stream,
// back. ALSA is opened here the way the sound output opens it, by name at
// run time: a desktop without it is no error.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void setAlsaErrorHandler(void* library, AlsaErrorHandler handler)
{
    if (library == nullptr)
        return;
    if (const auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(library, "snd_lib_error_set_handler")))
        set(handler);
}

} // namespace

QuietSoundLibraries::QuietSoundLibraries() : m_library(dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL))
{
    setAlsaErrorHandler(m_library, ignoreAlsaError);
}

QuietSoundLibraries::~QuietSoundLibraries()
{
    setAlsaErrorHandler(m_library, nullptr);
    if (m_library != nullptr)
        dlclose(m_library);
}
