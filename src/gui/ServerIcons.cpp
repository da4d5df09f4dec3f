#include "gui/ServerIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <array>

namespace fd::gui {

namespace {

constexpr int kIconSize = 16;

// About the middle shade of each of the game palette's sixteen colour ranges, as players know
// them: white, brown, light blue, green, red, olive, orange, peach, purple, magenta, tan, light
// green, yellow, blue, and the two fire ranges.
constexpr std::array<QRgb, 16> kPlayerColours = {
    0x8f8f8f, 0x7b5b2f, 0x6b6b8f, 0x3f5b1b, 0x9b1f0f, 0x8f6b23, 0xb7631b, 0xbf7b6b,
    0x8b4b7b, 0x9b4b6b, 0xbfa38f, 0x6b8b53, 0xdfcb2b, 0x3f3f9b, 0xff7f00, 0xdf3f00};

QPixmap blank() {
    QPixmap pixmap(kIconSize * 2, kIconSize * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

}  // namespace

QIcon LockIcon() {
    QPixmap pixmap = blank();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor metal(0x5a, 0x5a, 0x5a);
    painter.setPen(QPen(metal, 1.6));
    painter.setBrush(Qt::NoBrush);
    QPainterPath shackle;
    shackle.moveTo(5, 8);
    shackle.lineTo(5, 5.5);
    shackle.arcTo(QRectF(5, 2, 6, 7), 180, -180);
    shackle.lineTo(11, 8);
    painter.drawPath(shackle);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xc8, 0x9b, 0x2c));
    painter.drawRoundedRect(QRectF(3, 7.5, 10, 7), 1.5, 1.5);
    painter.setBrush(metal);
    painter.drawEllipse(QPointF(8, 11), 1.2, 1.2);
    return QIcon(pixmap);
}

QIcon ColourSwatches(int16_t colours) {
    if (colours < 0) {
        return QIcon();
    }
    QPixmap pixmap = blank();
    QPainter painter(&pixmap);
    painter.setPen(QColor(0x30, 0x30, 0x30));
    const int top = (colours >> 4) & 0x0F;
    const int bottom = colours & 0x0F;
    painter.setBrush(QColor(kPlayerColours[static_cast<size_t>(top)]));
    painter.drawRect(QRectF(1.5, 3.5, 6, 9));
    painter.setBrush(QColor(kPlayerColours[static_cast<size_t>(bottom)]));
    painter.drawRect(QRectF(8.5, 3.5, 6, 9));
    return QIcon(pixmap);
}

}  // namespace fd::gui
