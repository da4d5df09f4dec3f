/*
 * Supplies pictures by name: two are painted on demand, and the others are read from disk.
 * LoadPicture asks OwnPicture first, so a built-in name wins over a file of that name, and takes a
 * null pixmap as the sign to try the file. Nothing is cached, so each call draws or decodes again.
 */
#include "gui/OwnPictures.h"

#include <QFile>
#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "core/services/Pictures.h"
#include "gui/QtText.h"

namespace fd::gui {

namespace {

const QColor kDeep(40, 18, 10);
const QColor kEmber(196, 72, 24);
const QColor kGold(236, 180, 64);

// A deck of three fanned cards with a rune, on a dark field.
QPixmap DrawLogo() {
    QPixmap pixmap(128, 82);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient field(0, 0, 0, 82);
    field.setColorAt(0, kDeep);
    field.setColorAt(1, Qt::black);
    p.fillRect(pixmap.rect(), field);
    // The card reaches 28 above the origin and 20 below it, so it turns about a point under its
    // middle and the tops fan out wider than the bottoms.
    const QRectF card(-16, -28, 32, 48);
    for (int i = 0; i < 3; ++i) {
        // The turns are -20, 0 and 20 degrees for i = 0, 1 and 2. Without the save and restore
        // each move and turn would add to the one before.
        p.save();
        p.translate(64, 46);
        p.rotate(-20 + 20 * i);
        p.setPen(QPen(kGold, 1.5));
        p.setBrush(i == 1 ? kEmber : kEmber.darker(160));
        p.drawRoundedRect(card, 4, 4);
        p.restore();
    }
    QPainterPath rune;
    rune.moveTo(58, 28);
    rune.lineTo(70, 28);
    rune.moveTo(58, 28);
    rune.lineTo(58, 52);
    rune.moveTo(58, 39);
    rune.lineTo(67, 39);
    p.setPen(QPen(kGold, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(rune);
    return pixmap;
}

// The program's name in warm letters on a dark band.
QPixmap DrawBanner() {
    QPixmap pixmap(270, 35);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient band(0, 0, 270, 0);
    band.setColorAt(0, Qt::black);
    band.setColorAt(0.5, kDeep);
    band.setColorAt(1, Qt::black);
    p.fillRect(pixmap.rect(), band);
    p.setPen(QPen(kEmber, 1));
    p.drawLine(0, 1, 269, 1);
    p.drawLine(0, 33, 269, 33);
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(22);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    p.setFont(font);
    p.setPen(kGold);
    p.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("FRAGDECK"));
    return pixmap;
}

}  // namespace

QPixmap OwnPicture(const std::string& name) {
    if (name == ":/fragdeck/logo") {
        return DrawLogo();
    }
    if (name == ":/fragdeck/banner") {
        return DrawBanner();
    }
    return QPixmap();
}

QPixmap LoadPicture(const std::string& nameOrPath) {
    if (nameOrPath.empty()) {
        return QPixmap();
    }
    QPixmap own = OwnPicture(nameOrPath);
    if (!own.isNull()) {
        return own;
    }
    // The file was checked, but may have changed since: read no more than a picture may hold.
    QFile file(toQt(nameOrPath));
    const QFileInfo info(file);
    QPixmap picture;
    // A file of exactly kLargestPicture bytes still passes; one byte more is refused without being
    // opened.
    if (info.isFile() && static_cast<uint64_t>(info.size()) <= kLargestPicture &&
        file.open(QIODevice::ReadOnly)) {
        // Bytes that do not decode leave the pixmap null, the same answer as for a file that
        // cannot be opened.
        picture.loadFromData(file.read(static_cast<qint64>(kLargestPicture)));
    }
    return picture;
}

}  // namespace fd::gui
