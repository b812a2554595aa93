#pragma once

#include <SFML/System/InputStream.hpp>

#include <cstddef>

namespace sf {

// An input stream over bytes the caller keeps alive; -1 from every call
// until open().
class MemoryInputStream : public InputStream {
public:
    void open(const void* data, std::size_t sizeInBytes);

    Int64 read(void* data, Int64 size) override;
    // A position beyond the end is taken as the end.
    Int64 seek(Int64 position) override;
    Int64 tell() override;
    Int64 getSize() override;

private:
    const char* m_data = nullptr;
    Int64 m_size = 0;
    Int64 m_offset = 0;
};

} // namespace sf
