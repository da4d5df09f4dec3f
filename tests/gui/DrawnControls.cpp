/*
 * Measures what the controls of a form window occupy, so that layout tests can look for overlaps
 * and captions that are cut off. DrawnControls walks the form's controls, skips those not showing,
 * maps each remaining widget into client coordinates and lets DrawnOf choose the measurement by
 * control kind. Nothing is painted: the rectangles come from the style, the size hints and the
 * font metrics. Bounds, overlap tests and failure messages are then worked out from the resulting
 * records.
 */
#include "DrawnControls.h"

#include <QAbstractButton>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionButton>
#include <sstream>

#include "gui/ShapeWidgets.h"

namespace fd::test {

namespace {

// Drops the mnemonic marks, which take no width on screen: "&Go" is measured as "Go".
QString Shown(const QString& text) {
    QString shown = text;
    return shown.remove(QLatin1Char('&'));
}

// The indicator and the letters beside it, as the style draws them.
Drawn DrawnButton(const ControlModel& c, const QAbstractButton& button, const QRect& place) {
    const bool check = c.kind() == ControlKind::CheckBox;
    QStyleOptionButton option;
    // Gives the style the button's own rectangle, state and font, so its answers are relative to
    // the button's top left corner.
    option.initFrom(&button);
    option.text = button.text();
    const QStyle* style = button.style();
    const QRect indicator = style->subElementRect(
        check ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator, &option, &button);
    const QRect contents = style->subElementRect(
        check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option, &button);
    const QFontMetrics metrics = button.fontMetrics();
    const int advance = metrics.horizontalAdvance(Shown(button.text()));
    // The contents rectangle can be wider than the caption, so the letters get only the width of
    // the text and are centred in its height.
    const QRect letters(contents.left(),
                        contents.top() + (contents.height() - metrics.height()) / 2, advance,
                        metrics.height());
    // The caption needs everything from the button's left edge to its last letter: contents
    // starting at 20 with 50 pixels of text need 70.
    return Drawn{&c,
                 {indicator.translated(place.topLeft()), letters.translated(place.topLeft())},
                 button.text(),
                 contents.left() + advance,
                 button.width()};
}

Drawn DrawnLabel(const ControlModel& c, const QLabel& label, const QRect& place) {
    if (label.text().isEmpty()) {
        // Zero widths mean there is no caption to fit; Describe then leaves the widths out.
        return Drawn{&c, {place}, {}, 0, 0};
    }
    const QSize needed = label.sizeHint();
    const QFontMetrics metrics = label.fontMetrics();
    // The rectangle is clipped to the widget, while the needed width below stays unclipped, so a
    // caption cut short shows as needing more than is available.
    QRect letters(place.topLeft(), needed.boundedTo(place.size()));
    // Moves only the top edge, past the gap above the capitals: with an ascent of 12 and capitals
    // 9 high it drops by 3.
    letters.setTop(letters.top() + metrics.ascent() - metrics.capHeight());
    return Drawn{&c, {letters}, label.text(), needed.width(), place.width()};
}

Drawn DrawnFrame(const ControlModel& c, const gui::FrameBox& frame, const QRect& place) {
    // Grows the inside by two pixels on each side, so 100 by 50 becomes 104 by 54.
    std::vector<QRect> parts = {frame.inside().adjusted(-2, -2, 2, 2).translated(place.topLeft())};
    const QString& title = frame.title();
    if (title.isEmpty()) {
        return Drawn{&c, parts, {}, 0, 0};
    }
    const QFontMetrics metrics = frame.fontMetrics();
    const int needed = metrics.horizontalAdvance(Shown(title)) + 10;
    parts.push_back(QRect(place.topLeft(), QSize(needed, metrics.height())));
    return Drawn{&c, parts, title, needed, place.width()};
}

// The casts are unchecked: each kind must be drawn by the widget class named in its case, and a
// change of class has to be made here too.
Drawn DrawnOf(const ControlModel& c, const QWidget& w, const QRect& place) {
    switch (c.kind()) {
        case ControlKind::CheckBox:
        case ControlKind::OptionButton:
            return DrawnButton(c, static_cast<const QAbstractButton&>(w), place);
        case ControlKind::Label:
            return DrawnLabel(c, static_cast<const QLabel&>(w), place);
        case ControlKind::CommandButton: {
            const QString text = static_cast<const QAbstractButton&>(w).text();
            return Drawn{&c,
                         {place},
                         text,
                         w.fontMetrics().horizontalAdvance(Shown(text)) + 6,
                         place.width()};
        }
        case ControlKind::Frame:
            return DrawnFrame(c, static_cast<const gui::FrameBox&>(w), place);
        default:
            return Drawn{&c, {place}, {}, 0, 0};
    }
}

}  // namespace

QRect Drawn::bounds() const {
    QRect all;
    for (const QRect& part : parts) {
        // Uniting with the null rectangle gives the other one, so the first part sets the bounds;
        // with no parts the result stays null.
        all |= part;
    }
    return all;
}

bool Drawn::overlaps(const Drawn& other) const {
    for (const QRect& part : parts) {
        for (const QRect& otherPart : other.parts) {
            // Compares part with part, since two bounds can cross where neither control draws.
            // Rectangles that merely touch share no pixel and do not count.
            if (part.intersects(otherPart)) {
                return true;
            }
        }
    }
    return false;
}

// The records point at the form's own controls, so they must not outlive the form.
std::vector<Drawn> DrawnControls(const gui::FormWindow& window, PoolMembers pool) {
    std::vector<Drawn> drawn;
    const QWidget* client = window.centralWidget();
    for (const auto& owned : window.form().controls()) {
        const ControlModel& c = *owned;
        // For LeftOut the right side is false, which selects controls outside the pool; for Alone
        // it is true, which selects the members.
        const bool wanted = c.poolMember() == (pool == PoolMembers::Alone);
        QWidget* w = wanted ? window.widgetFor(c) : nullptr;
        // Visibility is asked relative to the window, so a control under a hidden parent is
        // skipped even though the window itself need not be on screen.
        if (w == nullptr || !w->isVisibleTo(&window)) {
            continue;
        }
        // Adds up the offsets of all parents in between, so controls nested in different
        // containers can be compared.
        const QRect place(w->mapTo(client, QPoint()), w->size());
        drawn.push_back(DrawnOf(c, *w, place));
    }
    return drawn;
}

std::string Describe(const Drawn& d) {
    std::ostringstream out;
    out << d.control->form().name() << "." << d.control->name();
    // Tests whether there is an index, not its value, so index 0 is printed as well.
    if (d.control->index()) {
        out << "(" << *d.control->index() << ")";
    }
    if (!d.caption.isEmpty()) {
        out << " \"" << d.caption.toStdString() << "\"";
    }
    const QRect at = d.bounds();
    out << " at " << at.x() << "," << at.y() << " " << at.width() << "x" << at.height();
    if (d.needed > 0) {
        out << ", needs " << d.needed << " of " << d.available;
    }
    return out.str();
}

}  // namespace fd::test
