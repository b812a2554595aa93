#pragma once

#include <sstream>
#include <streambuf>
#include <string>

// Collects what is written to sf::err() while it lives.
class ErrCapture {
public:
    ErrCapture();
    ~ErrCapture();
    ErrCapture(const ErrCapture&) = delete;
    ErrCapture& operator=(const ErrCapture&) = delete;

    std::string text() const { return m_buffer.str(); }
    // How often `needle` occurs in what was written.
    int count(const std::string& needle) const;

private:
    std::ostringstream m_buffer;
    std::streambuf* m_previous;
};
