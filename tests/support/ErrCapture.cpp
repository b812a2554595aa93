/*
 * Swaps the stream buffer of sf::err() for its own and puts the old one back on destruction.
 */
#include "support/ErrCapture.hpp"

#include <SFML/System/Err.hpp>

ErrCapture::ErrCapture() : m_previous(sf::err().rdbuf(m_buffer.rdbuf())) {}

ErrCapture::~ErrCapture()
{
    sf::err().rdbuf(m_previous);
}

int ErrCapture::count(const std::string& needle) const
{
    const std::string all = m_buffer.str();
    int found = 0;
    // The search resumes past each match, so "aa" counts once in "aaa".
    for (auto at = all.find(needle); at != std::string::npos; at = all.find(needle, at + needle.size()))
        ++found;
    return found;
}
