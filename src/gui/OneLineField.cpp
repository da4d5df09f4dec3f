/*
 * Paints a line edit's text with its middle elided when it is too wide, and otherwise leaves the
 * painting to QLineEdit. paintEvent takes the text from shownText, and both use textArea, so the
 * width a text is cut to is also the width it is drawn in.
 */
#include "gui/OneLineField.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace fd::gui {

namespace {

// The room a line edit leaves between its frame and its text on either side.
constexpr int kTextMargin = 2;

}  // namespace

QRect OneLineField::textArea() const {
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    return contents.marginsRemoved(textMargins()).adjusted(kTextMargin, 0, -kTextMargin, 0);
}

QString OneLineField::shownText() const {
    const QString whole = text();
    // In the other echo modes the whole text makes paintEvent hand over to QLineEdit, which masks
    // or hides it.
    if (hasFocus() || echoMode() != QLineEdit::Normal) {
        return whole;
    }
    return fontMetrics().elidedText(whole, Qt::ElideMiddle, textArea().width());
}

void OneLineField::paintEvent(QPaintEvent* event) {
    const QString shown = shownText();
    if (shown == text()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.drawText(textArea(), Qt::AlignLeft | Qt::AlignVCenter, shown);
}

}  // namespace fd::gui
