/*
 * Serves reads from a caller's byte block by moving an offset; with null data, each call gives
 * nothing.
 */
#include <SFML/System/MemoryInputStream.hpp>

#include <algorithm>
#include <cstring>

namespace sf {

MemoryInputStream::MemoryInputStream(const void* data, std::size_t sizeInBytes)
    : m_data(static_cast<const std::byte*>(data)), m_size(sizeInBytes)
{
}

std::optional<std::size_t> MemoryInputStream::read(void* data, std::size_t size)
{
    if (m_data == nullptr)
        return std::nullopt;
    // The offset never passes the size, so the subtraction cannot wrap: at 8 of 10 bytes, asking
    // for 4 copies 2. At the end the count is 0, which is not a failure.
    const std::size_t count = std::min(size, m_size - m_offset);
    if (count > 0) {
        std::memcpy(data, m_data + m_offset, count);
        m_offset += count;
    }
    return count;
}

std::optional<std::size_t> MemoryInputStream::seek(std::size_t position)
{
    if (m_data == nullptr)
        return std::nullopt;
    m_offset = std::min(position, m_size);
    return m_offset;
}

std::optional<std::size_t> MemoryInputStream::tell()
{
    if (m_data == nullptr)
        return std::nullopt;
    return m_offset;
}

std::optional<std::size_t> MemoryInputStream::getSize()
{
    if (m_data == nullptr)
        return std::nullopt;
    return m_size;
}

} // namespace sf
