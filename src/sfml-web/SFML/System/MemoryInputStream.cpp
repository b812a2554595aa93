#include <SFML/System/MemoryInputStream.hpp>

#include <cstring>

namespace sf {

void MemoryInputStream::open(const void* data, std::size_t sizeInBytes)
{
    m_data = static_cast<const char*>(data);
    m_size = static_cast<Int64>(sizeInBytes);
    m_offset = 0;
}

Int64 MemoryInputStream::read(void* data, Int64 size)
{
    if (m_data == nullptr)
        return -1;
    const Int64 count = m_offset + size <= m_size ? size : m_size - m_offset;
    if (count > 0) {
        std::memcpy(data, m_data + m_offset, static_cast<std::size_t>(count));
        m_offset += count;
    }
    return count;
}

Int64 MemoryInputStream::seek(Int64 position)
{
    if (m_data == nullptr)
        return -1;
    m_offset = position < m_size ? position : m_size;
    return m_offset;
}

Int64 MemoryInputStream::tell()
{
    return m_data == nullptr ? -1 : m_offset;
}

Int64 MemoryInputStream::getSize()
{
    return m_data == nullptr ? -1 : m_size;
}

} // namespace sf
