#pragma once

#include <cstddef>
#include <optional>

namespace sf {

// A source of bytes that SFML reads pictures and sounds from. Each call
// gives nothing on failure.
class InputStream {
public:
    virtual ~InputStream() = default;

    // Bytes read into `data`, at most `size`.
    [[nodiscard]] virtual std::optional<std::size_t> read(void* data, std::size_t size) = 0;
    // The position reached.
    [[nodiscard]] virtual std::optional<std::size_t> seek(std::size_t position) = 0;
    [[nodiscard]] virtual std::optional<std::size_t> tell() = 0;
    virtual std::optional<std::size_t> getSize() = 0;
};

} // namespace sf
