#pragma once

#include <string>

namespace sf {

// Text such as a window's title, in UTF-8.
class String {
public:
    String() = default;
    String(const char* text) : m_text(text) {}
    String(const std::string& text) : m_text(text) {}

    std::string toAnsiString() const { return m_text; }

private:
    std::string m_text;
};

} // namespace sf
