#pragma once

#include <SFML/System/InputStream.hpp>

#include <cstddef>

namespace sf {

// An input stream over bytes the caller keeps alive.
class MemoryInputStream : public InputStream {
public:
    MemoryInputStream(const void* data, std::size_t sizeInBytes);

    [[nodiscard]] std::optional<std::size_t> read(void* data, std::size_t size) override;
    // A position beyond the end is taken as the end.
    [[nodiscard]] std::optional<std::size_t> seek(std::size_t position) override;
    [[nodiscard]] std::optional<std::size_t> tell() override;
    std::optional<std::size_t> getSize() override;

private:
    const std::byte* m_data{};
    std::size_t m_size{};
    std::size_t m_offset{};
};

} // namespace sf
