#include "gui/QtPictures.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <cstdint>

namespace fd::gui {

namespace {

uint32_t littleEndian(const QByteArray& bytes, int at, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
    }
    return value;
}

// Qt's bitmap reader leaves missing rows blank instead of failing, so a bitmap is whole only
// when its pixel array, as its headers give it, lies within the file.
bool bitmapIsWhole(const QByteArray& bytes) {
    constexpr int kCoreHeader = 12;  // the old header with 16-bit sizes
    constexpr int kHeaders = 14 + 40;
    if (bytes.size() < 14 + kCoreHeader) {
        return false;
    }
    const int64_t pixels = littleEndian(bytes, 10, 4);
    const bool core = littleEndian(bytes, 14, 4) == kCoreHeader;
    if (!core && bytes.size() < kHeaders) {
        return false;
    }
    const int64_t width =
        core ? littleEndian(bytes, 18, 2) : static_cast<int32_t>(littleEndian(bytes, 18, 4));
    int64_t height =
        core ? littleEndian(bytes, 20, 2) : static_cast<int32_t>(littleEndian(bytes, 22, 4));
    height = height < 0 ? -height : height;
    const int64_t bits = littleEndian(bytes, core ? 24 : 28, 2);
    const uint32_t compression = core ? 0 : littleEndian(bytes, 30, 4);
    // Uncompressed rows (plain or with bit-field masks) are padded to four bytes; a
    // compressed array has the size its header declares.
    const bool rows = compression == 0 || compression == 3 || compression == 6;
    const int64_t size =
        rows ? (width * bits + 31) / 32 * 4 * height : int64_t{littleEndian(bytes, 34, 4)};
    return pixels + size <= bytes.size();
}

}  // namespace

bool QtPictures::canLoad(const std::string& path) {
    const auto bytes = path.empty() ? std::nullopt : files_.readBytes(path);
    if (!bytes) {
        return false;
    }
    QByteArray data = QByteArray::fromStdString(*bytes);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The reader forgets the format once it has read.
    const bool bitmap = reader.format() == "bmp";
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        return false;
    }
    return !bitmap || bitmapIsWhole(data);
}

}  // namespace fd::gui
