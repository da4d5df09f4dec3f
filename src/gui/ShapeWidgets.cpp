#include "gui/ShapeWidgets.h"

#include <QFrame>
#include <QPainter>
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
