/*
 * FrameBox and LineWidget draw etched edges as a dark line paired with a light one a pixel away,
 * while TabStrip only places its two children. The setters store their value and call update();
 * the drawing happens later in paintEvent, which reads what was stored. FrameBox takes its
 * rectangle from DarkLine both for painting and for inside(), so a change there moves the lines
 * and the usable area together.
 */
#include "gui/ShapeWidgets.h"

#include <QEvent>
#include <QFrame>
#include <QPainter>
#include <QStyle>
#include <QTabBar>

namespace fd::gui {

TabStrip::TabStrip(QWidget* parent)
    : QWidget(parent), bar_(new QTabBar(this)), panel_(new QFrame(this)) {
    bar_->setDrawBase(false);
    bar_->setExpanding(false);
    panel_->setFrameShape(QFrame::StyledPanel);
    panel_->setFrameShadow(QFrame::Raised);
    // Of two siblings the one created later lies on top, so without this the panel would cover the
    // row of pixels it shares with the tabs.
    panel_->lower();
}

void TabStrip::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int tabHeight = bar_->sizeHint().height();
    bar_->setGeometry(0, 0, width(), tabHeight);
    // The panel starts on the last row of the tabs so that the two join: with tabs 30 high in a
    // strip of 200, it runs from y 29 with height 171, down to the strip's last row.
    panel_->setGeometry(0, tabHeight - 1, width(), height() - tabHeight + 1);
}

FrameBox::FrameBox(QWidget* parent) : QWidget(parent) {}

void FrameBox::setTitle(const QString& title) {
    title_ = title;
    update();
}

void FrameBox::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        update();
    }
    QWidget::changeEvent(event);
}

namespace {

// The dark line of the etched pair; the light one runs a pixel to its right and below.
QRect DarkLine(const QWidget& frame) {
    // The top line runs through the middle of the caption's text. The 2 taken off the size leaves
    // room for the light line: in a width of 100 the dark one ends at x 97 and the light one at
    // 98.
    const int lineY = frame.fontMetrics().height() / 2;
    return QRect(0, lineY, frame.width() - 2, frame.height() - lineY - 2);
}

// A line of one pixel from a to b, both included, on exactly those pixels at any scale: a pen
// of one pixel, drawn on a scaled screen, would spread half a pixel to either side of them.
void DrawPixelLine(QPainter& p, QPoint a, QPoint b, const QColor& color) {
    // FrameBox passes its bottom edge right to left and its left edge upwards, which gives a
    // rectangle of negative size until it is normalized.
    if (a.x() == b.x() || a.y() == b.y()) {
        p.fillRect(QRect(a, b).normalized(), color);
    } else {
        p.setPen(QPen(color, 1));
        p.drawLine(a, b);
    }
}

}  // namespace

QRect FrameBox::inside() const {
    // At the left and top the light line is the inner one, so two pixels are skipped; at the right
    // and bottom the dark one is, so one is enough. A width of 100 leaves columns 2 to 96.
    return DarkLine(*this).adjusted(2, 2, -1, -1);
}

void FrameBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QFontMetrics metrics = fontMetrics();
    const int textX = 6;
    // The 4 gives the centred caption two spare pixels on each side. For a caption 40 wide this is
    // 44: the dark top line stops at x 4 and resumes at 50.
    const int textWidth = title_.isEmpty() ? 0 : metrics.horizontalAdvance(title_) + 4;
    const QRect box = DarkLine(*this);
    // Light comes second because the two rectangles cross near the top right and bottom left
    // corners, where the later colour stays.
    for (const auto& [shade, offset] : {std::pair{QPalette::Dark, 0}, {QPalette::Light, 1}}) {
        const QColor color = palette().color(shade);
        const QRect r = box.translated(offset, offset);
        DrawPixelLine(p, r.topLeft(), QPoint(textX - 2 + offset, r.top()), color);
        DrawPixelLine(p, QPoint(textX + textWidth + offset, r.top()), r.topRight(), color);
        DrawPixelLine(p, r.topRight(), r.bottomRight(), color);
        DrawPixelLine(p, r.bottomRight(), r.bottomLeft(), color);
        DrawPixelLine(p, r.bottomLeft(), r.topLeft(), color);
    }
    if (!title_.isEmpty()) {
        style()->drawItemText(&p, QRect(textX, 0, textWidth, metrics.height()),
                              Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(),
                              title_, QPalette::WindowText);
    }
}

LineWidget::LineWidget(QWidget* parent) : QWidget(parent) {
    // A line may lie across other controls; clicks on its rectangle must reach what is beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineWidget::setEnds(QPoint from, QPoint to) {
    from_ = from;
    to_ = to;
    update();
}

void LineWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    DrawPixelLine(p, from_, to_, palette().color(QPalette::Dark));
    // Painting is clipped to the widget, so its rectangle needs one more row below the lower end
    // for this line to show.
    DrawPixelLine(p, from_ + QPoint(0, 1), to_ + QPoint(0, 1), palette().color(QPalette::Light));
}

}  // namespace fd::gui
