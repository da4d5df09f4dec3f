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
    panel_->lower();
}

void TabStrip::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int tabHeight = bar_->sizeHint().height();
    bar_->setGeometry(0, 0, width(), tabHeight);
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
    const int lineY = frame.fontMetrics().height() / 2;
    return QRect(0, lineY, frame.width() - 2, frame.height() - lineY - 2);
}

}  // namespace

QRect FrameBox::inside() const {
    return DarkLine(*this).adjusted(2, 2, -1, -1);
}

void FrameBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QFontMetrics metrics = fontMetrics();
    const int textX = 6;
    const int textWidth = title_.isEmpty() ? 0 : metrics.horizontalAdvance(title_) + 4;
    const QRect box = DarkLine(*this);
    for (const auto& [shade, offset] : {std::pair{QPalette::Dark, 0}, {QPalette::Light, 1}}) {
        p.setPen(palette().color(shade));
        const QRect r = box.translated(offset, offset);
        p.drawLine(r.topLeft(), QPoint(textX - 2 + offset, r.top()));
        p.drawLine(QPoint(textX + textWidth + offset, r.top()), r.topRight());
        p.drawLine(r.topRight(), r.bottomRight());
        p.drawLine(r.bottomRight(), r.bottomLeft());
        p.drawLine(r.bottomLeft(), r.topLeft());
    }
    if (!title_.isEmpty()) {
        style()->drawItemText(&p, QRect(textX, 0, textWidth, metrics.height()),
                              Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(),
                              title_, QPalette::WindowText);
    }
}

LineWidget::LineWidget(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineWidget::setEnds(QPoint from, QPoint to) {
    from_ = from;
    to_ = to;
    update();
}

void LineWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(QPen(palette().color(QPalette::Dark), 1));
    p.drawLine(from_, to_);
    p.setPen(QPen(palette().color(QPalette::Light), 1));
    p.drawLine(from_ + QPoint(0, 1), to_ + QPoint(0, 1));
}

}  // namespace fd::gui
