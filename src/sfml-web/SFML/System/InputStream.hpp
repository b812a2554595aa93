#pragma once

#include <SFML/Config.hpp>

namespace sf {

// A source of bytes that SFML reads pictures and sounds from. Each call
// returns -1 on failure.
class InputStream {
public:
    virtual ~InputStream() = default;

    // Bytes read into `data`, at most `size`.
    virtual Int64 read(void* data, Int64 size) = 0;
    // The position reached.
    virtual Int64 seek(Int64 position) = 0;
    virtual Int64 tell() = 0;
    virtual Int64 getSize() = 0;
};

} // namespace sf
