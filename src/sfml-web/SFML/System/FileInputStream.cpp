/*
 * Reads a file through C stdio, turning a missing file or a failed seek or tell into an empty
 * optional.
 */
#include <SFML/System/FileInputStream.hpp>

namespace sf {

bool FileInputStream::open(const std::filesystem::path& filename)
{
    // The new file is opened before the old one is closed; a failed open still drops the old one.
    m_file.reset(std::fopen(filename.c_str(), "rb"));
    return m_file != nullptr;
}

std::optional<std::size_t> FileInputStream::read(void* data, std::size_t size)
{
    if (!m_file)
        return std::nullopt;
    return std::fread(data, 1, size, m_file.get());
}

std::optional<std::size_t> FileInputStream::seek(std::size_t position)
{
    if (!m_file || std::fseek(m_file.get(), static_cast<long>(position), SEEK_SET) != 0)
        return std::nullopt;
    return tell();
}

std::optional<std::size_t> FileInputStream::tell()
{
    if (!m_file)
        return std::nullopt;
    const long position = std::ftell(m_file.get());
    if (position < 0)
        return std::nullopt;
    return static_cast<std::size_t>(position);
}

std::optional<std::size_t> FileInputStream::getSize()
{
    const std::optional<std::size_t> position = tell();
    if (!position || std::fseek(m_file.get(), 0, SEEK_END) != 0)
        return std::nullopt;
    const std::optional<std::size_t> size = tell();
    // Measuring moved the position to the end, so it is put back for the next read.
    if (!seek(*position))
        return std::nullopt;
    return size;
}

} // namespace sf
