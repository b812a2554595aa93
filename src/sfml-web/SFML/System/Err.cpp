/*
 * Gives one error stream, built on first use and shared.
 */
#include <SFML/System/Err.hpp>

#include <iostream>

namespace sf {

std::ostream& err()
{
    static std::ostream stream(std::cerr.rdbuf());
    return stream;
}

} // namespace sf
