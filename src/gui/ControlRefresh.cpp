/*
 * Copies the state of a control model into its widget, one property at a time. ShowProperty picks
 * the function for a property, and ShowAll applies the colours and then the properties in a fixed
 * order. The model is only read here, and the widget's signals are blocked meanwhile, so a refresh
 * does not come back as the player's input. Whatever changes the size of a fitted caption, its
 * text or its font, leads to ShowPlace again.
 */
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTabBar>
#include <algorithm>

#include "gui/CaptionFit.h"
#include "gui/ControlWidgets.h"
#include "gui/FolderWidgets.h"
#include "gui/OwnPictures.h"
#include "gui/QtText.h"
#include "gui/ShapeWidgets.h"

namespace fd::gui {

namespace {

QRect PixelRect(const ControlModel& c) {
    return QRect(toPixels(c.left()), toPixels(c.top()), toPixels(c.width()), toPixels(c.height()));
}

// A plug-in's layout is kept exactly: nothing grows, and a member claimed without a size can
// be neither seen nor clicked. Only a combo box takes its own height, which no plug-in sets.
void ShowPoolPlace(const ControlModel& c, QWidget& w) {
    QRect rect = PixelRect(c);
    if (c.kind() == ControlKind::ComboBox) {
        rect.setHeight(w.sizeHint().height());
    }
    if (auto* band = dynamic_cast<OpaqueBand*>(&w)) {
        // The band is in the widget's own coordinates, so here it covers the widget from its top
        // left corner to its full size.
        band->setBand(QRect(QPoint(), rect.size()));
    }
    w.setGeometry(rect);
}

// Moves a point to the nearest pixel of the area. The right and bottom of a QRect are its last
// pixels inside: in an area from 0 with width 10, x 15 becomes 9. The area must not be empty,
// since clamp needs a low bound no greater than the high one.
QPoint Within(QPoint point, const QRect& area) {
    return QPoint(std::clamp(point.x(), area.left(), area.right()),
                  std::clamp(point.y(), area.top(), area.bottom()));
}

// Works out the rectangle from the model, corrects it by kind and sets it once at the end. Pool
// members leave early, so no caption fitting or growing reaches them.
void ShowPlace(const ControlModel& c, QWidget& w) {
    if (c.poolMember()) {
        ShowPoolPlace(c, w);
        return;
    }
    QRect rect = PixelRect(c);
    // Both sizes must be zero; a width alone is kept as given. A line is left out because its
    // extent comes from its two ends.
    if (c.width() == 0 && c.height() == 0 && c.kind() != ControlKind::Line) {
        // A control placed without a size sizes itself to its content.
        rect.setSize(w.sizeHint());
    }
    switch (c.kind()) {
        case ControlKind::ComboBox:
        case ControlKind::DriveList:
            rect.setHeight(w.sizeHint().height());
            break;
        case ControlKind::CheckBox:
        case ControlKind::OptionButton: {
            FitCaption(c, w, rect);
            // The classic boxes are shorter than Qt's indicator; grow about the middle.
            const int height = std::max(rect.height(), w.sizeHint().height());
            // With a model height of 17 and a hint of 20, grown is 1: the widget starts one pixel
            // higher and is 20 high, and the band covers the 17 rows from row 1. When the height
            // suffices already, grown is 0 and the band fills the widget.
            const int grown = (height - rect.height()) / 2;
            // The band needs the height from before the growth, so it is set before the rectangle
            // changes. The cast to a reference throws if the widget has no band, so both kinds
            // must be made with one.
            dynamic_cast<OpaqueBand&>(w).setBand(QRect(0, grown, rect.width(), rect.height()));
            rect.adjust(0, -grown, 0, 0);
            // Moving the top up has already added to the height, so the full height is set
            // outright rather than added to.
            rect.setHeight(height);
            break;
        }
        case ControlKind::Label:
            // Fonts differ from the classic one; a caption that would be cut shows whole.
            FitCaption(c, w, rect);
            break;
        case ControlKind::Line: {
            QPoint from(toPixels(c.left()), toPixels(c.top()));
            QPoint to(toPixels(c.x2()), toPixels(c.y2()));
            if (const auto* frame = dynamic_cast<const FrameBox*>(w.parentWidget())) {
                // A rule drawn to the frame's edge stops at its etched lines; its light half
                // runs a pixel below.
                const QRect within = frame->inside().adjusted(0, 0, 0, -1);
                from = Within(from, within);
                to = Within(to, within);
            }
            // Normalizing lets a line run leftwards or upwards. The ends are then given relative
            // to the widget: from (10, 20) to (110, 20) the widget is 101 by 2 pixels at (10, 20),
            // and the ends are (0, 0) and (100, 0).
            rect = QRect(from, to).normalized().adjusted(0, 0, 0, 1);
            static_cast<LineWidget&>(w).setEnds(from - rect.topLeft(), to - rect.topLeft());
            break;
        }
        default:
            break;
    }
    w.setGeometry(rect);
}

void ShowCaption(const ControlModel& c, QWidget& w) {
    const QString caption = toQt(c.caption());
    if (auto* button = qobject_cast<QAbstractButton*>(&w)) {
        button->setText(caption);
        if (c.kind() == ControlKind::CheckBox || c.kind() == ControlKind::OptionButton) {
            // The fitted size depends on the caption, so the place is worked out anew; a command
            // button keeps its size.
            ShowPlace(c, w);
        }
    } else if (c.kind() == ControlKind::Frame) {
        static_cast<FrameBox&>(w).setTitle(caption);
    } else if (c.kind() == ControlKind::Label) {
        static_cast<QLabel&>(w).setText(caption);
        ShowPlace(c, w);
    }
}

void ShowText(const ControlModel& c, QWidget& w) {
    const QString text = toQt(c.text());
    if (auto* edit = qobject_cast<QLineEdit*>(&w)) {
        // Equal text is not set again, because setting it would move the cursor to the end while
        // the player types.
        if (edit->text() != text) {
            edit->setText(text);
        }
    } else if (auto* area = qobject_cast<QPlainTextEdit*>(&w)) {
        // The model's text breaks lines with CR LF and the editor's with LF; without this step,
        // text of several lines would always seem changed and be set again.
        QString shown = text;
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        if (area->toPlainText() != shown) {
            area->setPlainText(shown);
        }
    } else if (auto* combo = qobject_cast<QComboBox*>(&w)) {
        if (!combo->isEditable()) {
            // Text that is not among the items gives index -1, which leaves nothing selected.
            combo->setCurrentIndex(combo->findText(text));
        } else if (combo->currentText() != text) {
            combo->setEditText(text);
        }
    } else if (auto* list = dynamic_cast<FolderList*>(&w)) {
        list->showEntries();
    }
}

void ShowList(const ControlModel& c, QWidget& w) {
    if (auto* combo = qobject_cast<QComboBox*>(&w)) {
        combo->clear();
        for (const std::string& item : c.list()) {
            combo->addItem(toQt(item));
        }
        // A box that cannot be typed into shows only items, so the model's text becomes one when
        // the list is empty. The model does not have this item, so handlers must check an index
        // against its list.
        if (!combo->isEditable() && c.list().empty() && !c.text().empty()) {
            combo->addItem(toQt(c.text()));
        }
        // Clearing and filling the box changes its current item, so the model's text is shown
        // again last.
        ShowText(c, w);
    } else if (auto* list = dynamic_cast<FolderList*>(&w)) {
        list->showEntries();
    }
}

void ShowValue(const ControlModel& c, QWidget& w) {
    if (c.kind() == ControlKind::CheckBox) {
        static_cast<QAbstractButton&>(w).setChecked(c.value() != 0);
    } else if (c.kind() == ControlKind::OptionButton) {
        static_cast<QAbstractButton&>(w).setChecked(c.chosen());
    } else if (c.kind() == ControlKind::TabStrip) {
        QTabBar* bar = static_cast<TabStrip&>(w).bar();
        // ShowProperty blocks the strip, but the bar inside sends its own signals; without this,
        // showing the selected tab would click the control.
        const QSignalBlocker quiet(bar);
        bar->setCurrentIndex(c.selectedTab());
    }
}

void ShowFont(const ControlModel& c, QWidget& w) {
    const FontInfo& info = c.font();
    // A family named without a size or bold changes nothing.
    if (info.pointSize <= 0 && !info.bold) {
        return;
    }
    QFont font = w.font();
    if (!info.family.empty()) {
        font.setFamilies({toQt(info.family), font.family()});
    }
    if (info.pointSize > 0) {
        font.setPointSizeF(info.pointSize);
    }
    font.setBold(info.bold);
    w.setFont(font);
}

// The classic scheme's colours that Qt's palette has no role for take their nearest role.
QColor SchemeColour(SystemColour colour, const QPalette& palette) {
    switch (colour) {
        case SystemColour::DarkShadow:
            return palette.color(QPalette::Shadow);
        case SystemColour::ActiveBorder:
            return palette.color(QPalette::Button);
        case SystemColour::WindowFrame:
            return palette.color(QPalette::WindowText);
        case SystemColour::Default:
            break;
    }
    // Default has no colour of its own and gives an invalid one, so callers test for it first.
    return QColor();
}

void ShowColours(const ControlModel& c, QWidget& w) {
    QPalette palette = w.palette();
    if (c.foreColour() != SystemColour::Default) {
        const QColor fore = SchemeColour(c.foreColour(), palette);
        // Labels draw with the WindowText role and text fields with Text, so both take the colour.
        palette.setColor(QPalette::WindowText, fore);
        palette.setColor(QPalette::Text, fore);
    }
    if (c.backColour() != SystemColour::Default) {
        palette.setColor(QPalette::Base, SchemeColour(c.backColour(), palette));
    }
    w.setPalette(palette);
}

void ShowPicture(const ControlModel& c, QWidget& w) {
    if (c.kind() == ControlKind::PictureBox || c.kind() == ControlKind::Image) {
        static_cast<QLabel&>(w).setPixmap(LoadPicture(c.picture()));
    }
}

}  // namespace

void ShowProperty(const ControlModel& c, QWidget& w, Property property) {
    const QSignalBlocker quiet(&w);
    switch (property) {
        case Property::Caption:
            ShowCaption(c, w);
            break;
        case Property::Text:
            ShowText(c, w);
            break;
        case Property::Value:
            ShowValue(c, w);
            break;
        case Property::Enabled:
            w.setEnabled(c.enabled());
            break;
        case Property::Visible:
            w.setVisible(c.visible());
            break;
        case Property::Place:
            ShowPlace(c, w);
            break;
        case Property::ToolTip:
            w.setToolTip(toQt(c.toolTip()));
            break;
        case Property::List:
            ShowList(c, w);
            break;
        case Property::SimpleText:
            if (c.kind() == ControlKind::StatusBar) {
                static_cast<QLabel&>(w).setText(toQt(c.simpleText()));
            }
            break;
        case Property::Picture:
            ShowPicture(c, w);
            break;
        case Property::Font:
            ShowFont(c, w);
            // Sizes taken from the content depend on the font, so the place follows it.
            ShowPlace(c, w);
            break;
        case Property::Tag:
            break;
    }
}

void ShowAll(const ControlModel& c, QWidget& w) {
    ShowColours(c, w);
    // The order counts: the font comes before the captions measured with it, the list before the
    // text looked up in it, and the place after the content that can set its size. Visible is
    // last, so the widget appears complete.
    for (Property p : {Property::Font, Property::Caption, Property::List, Property::Text,
                       Property::Value, Property::ToolTip, Property::SimpleText, Property::Picture,
                       Property::Enabled, Property::Place, Property::Visible}) {
        ShowProperty(c, w, p);
    }
}

}  // namespace fd::gui
