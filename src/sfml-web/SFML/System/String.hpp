#pragma once

#include <string>

namespace sf {

// A window's title. A page owns its own title, so nothing keeps it.
class String {
public:
    String() = default;
    String(const char*) {}
    String(const std::string&) {}
};

} // namespace sf
