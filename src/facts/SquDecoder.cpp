#include "facts/SquDecoder.hpp"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

using SquFormat::Layout;

// Reads exactly `count` bytes unless the data ends first; short reads of a
// source that has more to give are continued.
bool readExact(SquByteSource& source, std::uint8_t* destination, std::size_t count)
{
    std::size_t done = 0;
    while (done < count) {
        const std::size_t got = source.read(destination + done, count - done);
        if (got == 0)
            return false;
        done += got;
    }
    return true;
}

// The header's count, layout and shared values.
struct Header {
    std::uint32_t claimed = 0;
    Layout layout = Layout::ColourOnly;
    std::uint32_t sharedRotation = 0;
    std::uint32_t sharedSize = 0;
};

// Reads and checks the header; false, with `why` set, when the data is not
// a picture or ends inside its header.
bool readHeader(SquByteSource& source, Header& header, std::string& why)
{
    std::array<std::uint8_t, SquFormat::fixedHeaderBytes> fixed{};
    const std::size_t magicBytes = SquFormat::magic.size();
    if (!readExact(source, fixed.data(), magicBytes) || !SquFormat::isMagic(fixed.data())) {
        why = "is not an SQU002 square picture; it was not read";
        return false;
    }
    const std::string cut = "ends inside its header; it was not read";
    // The canvas size, which no reader has a use for, the count and the flags.
    if (!readExact(source, fixed.data() + magicBytes, fixed.size() - magicBytes)) {
        why = cut;
        return false;
    }
    header.claimed = static_cast<std::uint32_t>(SquFormat::littleEndian(&fixed[SquFormat::countOffset], 4));
    const auto flags = static_cast<std::uint32_t>(SquFormat::littleEndian(&fixed[SquFormat::flagsOffset], 4));
    header.layout = SquFormat::layoutOf(flags);
    const auto readShared = [&source](std::uint32_t& value) {
        std::array<std::uint8_t, SquFormat::sharedValueBytes> bytes{};
        if (!readExact(source, bytes.data(), bytes.size()))
            return false;
        value = static_cast<std::uint32_t>(SquFormat::littleEndian(bytes.data(), bytes.size()));
        return true;
    };
    if (((flags & SquFormat::sharedRotationFlag) != 0 && !readShared(header.sharedRotation)) ||
        ((flags & SquFormat::sharedSizeFlag) != 0 && !readShared(header.sharedSize))) {
        why = cut;
        return false;
    }
    return true;
}

} // namespace

std::size_t SquMemoryBytes::read(std::uint8_t* destination, std::size_t count)
{
    const std::size_t taken = std::min(count, m_size - m_at);
    if (taken > 0)
        std::memcpy(destination, m_bytes + m_at, taken);
    m_at += taken;
    return taken;
}

SquReadResult decodeSquRecords(SquByteSource& source, std::vector<SquRecord>& squares, std::string& why)
{
    squares.clear();
    Header header;
    if (!readHeader(source, header, why))
        return SquReadResult::Rejected;
    const std::size_t recordLength = SquFormat::recordBytes(header.layout);
    const std::size_t blockBytes = recordLength - SquFormat::colourBytes;
    const std::uint32_t wanted = std::min(header.claimed, maxSquSquares);
    // Sized once from what the data can hold; a source that cannot tell its
    // size grows the list as squares arrive.
    squares.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(source.bytesLeft() / recordLength, wanted)));
    // The square before, which colour-only records repeat: centre (0, 0),
    // size 0 and rotation field 0 before the first.
    SquFormat::Geometry geometry;
    std::array<std::uint8_t, SquFormat::longestBlockBytes + SquFormat::colourBytes> record{};
    while (squares.size() < wanted && readExact(source, record.data(), recordLength)) {
        geometry = SquFormat::unpack(header.layout, SquFormat::littleEndian(record.data(), blockBytes),
                                     header.sharedSize, header.sharedRotation, geometry);
        const std::uint8_t* rgb = record.data() + blockBytes;
        squares.push_back({geometry, rgb[0], rgb[1], rgb[2]});
    }
    const std::size_t read = squares.size();
    if (read < wanted) {
        why = "ends after " + std::to_string(read) + " of its " + std::to_string(header.claimed) +
              " squares; the squares read whole are kept";
        return SquReadResult::Partial;
    }
    if (header.claimed > wanted) {
        why = "claims " + std::to_string(header.claimed) + " squares, more than the " + std::to_string(maxSquSquares) +
              " a picture may have; only the first " + std::to_string(wanted) + " are used";
        return SquReadResult::Partial;
    }
    return SquReadResult::Complete;
}
