/*
 * Asks Linux's /proc/self/exe link for the running program; failure gives an empty path.
 */
#include "platform/ExecutablePath.hpp"

#include <system_error>

std::filesystem::path executablePath()
{
    std::error_code error;
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : path;
}
