#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <cstdint>
#include <string>

#include "gui/BitmapCheck.h"
#include "gui/QtPictures.h"
#include "platform/posix/PosixFileSystem.h"
#include "support/TempFolder.h"

namespace fd::test {
namespace {

// The fields of a bitmap's two headers that the check reads.
struct BitmapHeader {
    uint32_t pixelOffset = 54;
    int32_t width = 1;
    int32_t height = 1;
    uint16_t bits = 32;
    uint32_t compression = 0;
    uint32_t declaredSize = 0;
    uint32_t coloursUsed = 0;
};

void put(std::string& bytes, size_t at, uint32_t value, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// The two headers, then as many bytes as asked, all of the file.
std::string Bitmap(const BitmapHeader& h, size_t after) {
    std::string bytes(54 + after, '\x7f');
    bytes[0] = 'B';
    bytes[1] = 'M';
    put(bytes, 2, static_cast<uint32_t>(bytes.size()), 4);
    put(bytes, 6, 0, 4);
    put(bytes, 10, h.pixelOffset, 4);
    put(bytes, 14, 40, 4);
    put(bytes, 18, static_cast<uint32_t>(h.width), 4);
    put(bytes, 22, static_cast<uint32_t>(h.height), 4);
    put(bytes, 26, 1, 2);
    put(bytes, 28, h.bits, 2);
    put(bytes, 30, h.compression, 4);
    put(bytes, 34, h.declaredSize, 4);
    put(bytes, 38, 0, 4);
    put(bytes, 42, 0, 4);
    put(bytes, 46, h.coloursUsed, 4);
    put(bytes, 50, 0, 4);
    return bytes;
}

TEST(BitmapCheck, APixelArrayIsWholeOnlyWhereTheFileHoldsIt) {
    constexpr int32_t kLargest = INT32_MAX;
    const struct {
        const char* name;
        BitmapHeader header;
        size_t after;
        bool whole;
    } cases[] = {
        {"one pixel", {}, 4, true},
        {"one pixel short", {}, 3, false},
        {"rows padded to four bytes", {54, 3, 2, 8, 0, 0, 1}, 4 + 8, true},
        {"padding missing", {58, 3, 2, 8, 0, 0, 1}, 4 + 7, false},
        {"top-down rows", {54, 1, -2, 32}, 8, true},
        {"an offset within the headers", {0, 1, 7, 32}, 1, false},
        {"an offset within the colour table", {54, 1, 1, 8}, 4, false},
        {"the colour table and the row", {54 + 1024, 1, 1, 8}, 1024 + 4, true},
        {"the largest sizes", {54, kLargest, kLargest, 32}, 4, false},
        {"rows that overflow 64 bits", {54, kLargest, INT32_MIN, 0xFFFF}, 4, false},
        {"a negative width", {54, -1, 1, 32}, 4, false},
        {"an offset past the end", {0xFFFFFFFF, 1, 1, 32}, 4, false},
        {"a compressed array as declared", {54, 4, 4, 8, 1, 6, 1}, 4 + 6, true},
        {"a compressed array larger than the file", {54, 4, 4, 8, 1, 0xFFFFFFFF, 1}, 4 + 6, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(gui::BitmapIsWhole(Bitmap(c.header, c.after)), c.whole) << c.name;
    }
    EXPECT_FALSE(gui::BitmapIsWhole(Bitmap({}, 4).substr(0, 40)));
}

// A file of 55 bytes whose pixels would start inside its headers: the reader takes them from
// after the headers instead and draws seven rows that are not there.
TEST(PictureCheck, AHostileSmallBitmapIsRefused) {
    TempFolder folder;
    PutFile(folder.at("hostile.bmp"), Bitmap({0, 1, 7, 32}, 1));
    PosixFileSystem files;
    gui::QtPictures pictures(files);
    EXPECT_FALSE(pictures.canLoad(folder.at("hostile.bmp")));
}

// A bitmap of 2048 columns, saved as three bytes a pixel, with as many rows as make it a
// little under or over the largest picture.
TEST(PictureCheck, APictureLargerThanTheLimitIsRefused) {
    TempFolder folder;
    PosixFileSystem files;
    gui::QtPictures pictures(files);
    const struct {
        int rows;
        bool loads;
    } cases[] = {{2730, true}, {2731, false}};
    for (const auto& c : cases) {
        QImage image(2048, c.rows, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(image.save(&buffer, "BMP"));
        PutFile(folder.at("big.bmp"), bytes.toStdString());
        ASSERT_EQ(static_cast<uint64_t>(bytes.size()) <= kLargestPicture, c.loads);
        EXPECT_EQ(pictures.canLoad(folder.at("big.bmp")), c.loads) << bytes.size();
    }
}

}  // namespace
}  // namespace fd::test
