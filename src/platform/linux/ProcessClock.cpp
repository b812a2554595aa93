#include "platform/ProcessClock.hpp"

#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

sf::Time timeSinceProcessStart()
{
    // Field 22 of /proc/self/stat: the start in clock ticks since boot. The
    // command name (field 2) may hold spaces, so count from its closing ')'.
    std::ifstream file("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::size_t nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos)
        return sf::Time::Zero;
    std::istringstream fields(stat.substr(nameEnd + 2));
    std::string field;
    for (int i = 3; i <= 22 && fields >> field; ++i) {
    }
    timespec now{};
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    if (!fields || ticksPerSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0)
        return sf::Time::Zero;
    const double started = std::strtod(field.c_str(), nullptr) / static_cast<double>(ticksPerSecond);
    const double current = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    return sf::seconds(static_cast<float>(current - started));
}
