/*
 * Tells whether a picture can be shown by decoding it from memory, after a read limited to
 * kLargestPicture.
 */
#include "gui/QtPictures.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include "gui/BitmapCheck.h"

namespace fd::gui {

bool QtPictures::canLoad(const std::string& path) {
    const auto bytes = path.empty() ? std::nullopt : ReadAtMost(files_, path, kLargestPicture);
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
    // For a bitmap a successful decode is not enough: its raw bytes must pass BitmapIsWhole too.
    return !bitmap || BitmapIsWhole(*bytes);
}

}  // namespace fd::gui
