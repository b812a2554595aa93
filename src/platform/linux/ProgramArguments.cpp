/*
 * Copies the `argc` entries of `argv` byte for byte, converting nothing.
 */
#include "platform/ProgramArguments.hpp"

std::vector<std::string> programArguments(int argc, char** argv)
{
    return std::vector<std::string>(argv, argv + argc);
}
