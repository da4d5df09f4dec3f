#include "gui/BitmapCheck.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace fd::gui {

namespace {

constexpr uint64_t kFileHeader = 14;
constexpr uint32_t kCoreHeader = 12;  // the old header with 16-bit sizes
constexpr uint32_t kInfoHeader = 40;
constexpr uint32_t kBitFields = 3;

uint32_t littleEndian(std::string_view bytes, size_t at, size_t size) {
    uint32_t value = 0;
    for (size_t i = size; i-- > 0;) {
        value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
    }
    return value;
}

std::optional<uint64_t> times(uint64_t a, uint64_t b) {
    uint64_t product = 0;
    if (__builtin_mul_overflow(a, b, &product)) {
        return std::nullopt;
    }
    return product;
}

struct Header {
    uint32_t size = 0;
    int64_t width = 0;
    uint64_t height = 0;
    uint32_t bits = 0;
    uint32_t compression = 0;
    uint32_t declaredSize = 0;  // of a compressed pixel array
    uint32_t coloursUsed = 0;
};

std::optional<Header> readHeader(std::string_view bytes) {
    if (bytes.size() < kFileHeader + kCoreHeader) {
        return std::nullopt;
    }
    Header h;
    h.size = littleEndian(bytes, 14, 4);
    if (h.size == kCoreHeader) {
        h.width = littleEndian(bytes, 18, 2);
        h.height = littleEndian(bytes, 20, 2);
        h.bits = littleEndian(bytes, 24, 2);
        return h;
    }
    if (bytes.size() < kFileHeader + kInfoHeader) {
        return std::nullopt;
    }
    h.width = static_cast<int32_t>(littleEndian(bytes, 18, 4));
    const int64_t height = static_cast<int32_t>(littleEndian(bytes, 22, 4));
    h.height = static_cast<uint64_t>(height < 0 ? -height : height);
    h.bits = littleEndian(bytes, 28, 2);
    h.compression = littleEndian(bytes, 30, 4);
    h.declaredSize = littleEndian(bytes, 34, 4);
    h.coloursUsed = littleEndian(bytes, 46, 4);
    return h;
}

// Where the pixels begin: where the file says, but never within the headers, the colour masks
// or the colour table, which the reader takes first.
uint64_t pixelStart(std::string_view bytes, const Header& h) {
    uint64_t tables = 0;
    if (h.bits <= 8) {
        const uint64_t colours = h.coloursUsed != 0 ? h.coloursUsed : uint64_t{1} << h.bits;
        tables = colours * (h.size == kCoreHeader ? 3 : 4);
    } else if (h.compression == kBitFields && h.size == kInfoHeader) {
        tables = 12;
    }
    const uint64_t afterTables = kFileHeader + h.size + tables;
    return std::max<uint64_t>(littleEndian(bytes, 10, 4), afterTables);
}

// Uncompressed rows (plain or with bit-field masks) are padded to four bytes; a compressed
// array has the size its header declares.
std::optional<uint64_t> pixelBytes(const Header& h) {
    const bool rows = h.compression == 0 || h.compression == 3 || h.compression == 6;
    if (!rows) {
        return h.declaredSize;
    }
    if (h.width < 0) {
        return std::nullopt;
    }
    const uint64_t rowBits = static_cast<uint64_t>(h.width) * h.bits;  // below 2^47
    return times((rowBits + 31) / 32 * 4, h.height);
}

}  // namespace

bool BitmapIsWhole(std::string_view bytes) {
    const std::optional<Header> header = readHeader(bytes);
    if (!header) {
        return false;
    }
    const uint64_t start = pixelStart(bytes, *header);
    const std::optional<uint64_t> size = pixelBytes(*header);
    return size && start <= bytes.size() && *size <= bytes.size() - start;
}

}  // namespace fd::gui
