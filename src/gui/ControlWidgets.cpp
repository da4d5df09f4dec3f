/*
 * Makes the widget for a control's kind and connects the player's input to the model. The handlers
 * hold the model by reference, so it must outlive the widget. Traits such as read-only, masked and
 * the tabs are set here once, while the changing state comes from ShowAll and ShowProperty.
 * Several handlers write to the model and then show the property again, so the widget ends with
 * what the model holds, not with what was clicked.
 */
#include "gui/ControlWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

#include "gui/FolderWidgets.h"
#include "gui/OneLineField.h"
#include "gui/QtText.h"
#include "gui/ShapeWidgets.h"

namespace fd::gui {

namespace {

// A line break typed or pasted into a one-line field would reach the start-up script as a
// console command of its own; the field takes it as the blank it shows.
void TakeOneLine(QLineEdit& edit, ControlModel& c) {
    // textEdited reports the player's edits only, so the setText below does not call this handler
    // again.
    QObject::connect(&edit, &QLineEdit::textEdited, &edit, [&c, &edit](const QString& typed) {
        QString line = typed;
        line.replace(QLatin1Char('\r'), QLatin1Char(' '))
            .replace(QLatin1Char('\n'), QLatin1Char(' '));
        if (line != typed) {
            // setText moves the cursor to the end. Each break became exactly one blank, so the
            // length is unchanged and the old position still fits.
            const int cursor = edit.cursorPosition();
            edit.setText(line);
            edit.setCursorPosition(cursor);
        }
        c.setText(fromQt(line, c.text()));
    });
}

QWidget* CreateTextBox(ControlModel& c, QWidget* parent) {
    if (c.multiLine()) {
        auto* edit = new QPlainTextEdit(parent);
        edit->setReadOnly(c.readOnly());
        if (c.scrollBars()) {
            // With scroll bars, long lines run on and scroll; without them, lines wrap and need no
            // horizontal bar.
            edit->setLineWrapMode(QPlainTextEdit::NoWrap);
            edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        } else {
            edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        }
        // textChanged also reports changes made by the program, so whoever sets this text must
        // block signals, as ShowProperty does. The model gets CR LF for each break: "a\nb" is
        // stored as "a\r\nb".
        QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [&c, edit] {
            c.setText(fromQt(edit->toPlainText().replace('\n', QStringLiteral("\r\n")), c.text()));
        });
        return edit;
    }
    auto* edit = new OneLineField(parent);
    edit->setReadOnly(c.readOnly());
    if (c.masked()) {
        edit->setEchoMode(QLineEdit::Password);
    }
    TakeOneLine(*edit, c);
    return edit;
}

// A combo box builds a completer for a line edit that comes without one, and these combo boxes
// complete nothing: each line edit borrows this one for the while instead.
QCompleter* LentCompleter() {
    // The application owns the completer and deletes it at its end; the pointer then turns null by
    // itself, and a later call makes a new one.
    static QPointer<QCompleter> lent;
    if (!lent) {
        lent = new QCompleter(QCoreApplication::instance());
    }
    return lent;
}

QWidget* CreateComboBox(ControlModel& c, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    auto* edit = new QLineEdit(combo);
    edit->setPalette(combo->palette());
    edit->setCompleter(LentCompleter());
    // The lent completer must be in place before this call and is taken off only after it.
    combo->setLineEdit(edit);
    combo->setCompleter(nullptr);
    // The list belongs to the model; Enter must not add what was typed.
    combo->setInsertPolicy(QComboBox::NoInsert);
    TakeOneLine(*edit, c);
    // activated reports the player's picks, not changes by the program. The text is shown again
    // even when the index is outside the model's list, which undoes such a pick.
    QObject::connect(combo, &QComboBox::activated, combo, [&c, combo](int index) {
        if (index >= 0 && index < c.listCount()) {
            c.setText(c.item(index));
        }
        ShowProperty(c, *combo, Property::Text);
    });
    return combo;
}

QWidget* CreateCheckBox(ControlModel& c, QWidget* parent) {
    auto* box = new WholeCheckBox(parent);
    // clicked, unlike toggled, is silent when ShowValue sets the mark, so a refresh cannot write
    // back to the model.
    QObject::connect(box, &QCheckBox::clicked, box, [&c, box](bool checked) {
        c.setValue(checked ? 1 : 0);
        ShowProperty(c, *box, Property::Value);
    });
    return box;
}

QWidget* CreateOptionButton(ControlModel& c, QWidget* parent) {
    auto* button = new WholeRadioButton(parent);
    // Grouping is the model's: Qt must not clear or keep options on its own.
    button->setAutoExclusive(false);
    // Without Qt's grouping, a click on the chosen option clears its mark; showing the value again
    // puts it back while the model still has it chosen.
    QObject::connect(button, &QRadioButton::clicked, button, [&c, button] {
        c.setChosen(true);
        ShowProperty(c, *button, Property::Value);
    });
    return button;
}

QWidget* CreateCommandButton(ControlModel& c, QWidget* parent) {
    auto* button = new QPushButton(parent);
    // In a dialog Qt lets a push button become the default when it gets the focus; with this off,
    // only the model's choice answers Enter.
    button->setAutoDefault(false);
    button->setDefault(c.isDefault());
    QObject::connect(button, &QPushButton::clicked, button, [&c] { c.click(); });
    return button;
}

QWidget* CreateTabStrip(ControlModel& c, QWidget* parent) {
    auto* strip = new TabStrip(parent);
    QTabBar* bar = strip->bar();
    for (const TabInfo& tab : c.tabs()) {
        const int i = bar->addTab(toQt(tab.caption));
        bar->setTabToolTip(i, toQt(tab.toolTip));
    }
    // Connected after the tabs are added, because the first tab becomes current at once and would
    // otherwise click the control while it is being made.
    QObject::connect(bar, &QTabBar::currentChanged, bar, [&c](int index) {
        c.setSelectedTab(index);
        c.click();
    });
    return strip;
}

QWidget* CreateStatusField(QWidget* parent) {
    auto* field = new QLabel(parent);
    field->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    field->setIndent(2);
    return field;
}

QWidget* CreateLabel(ControlKind kind, QWidget* parent) {
    auto* label = new QLabel(parent);
    if (kind == ControlKind::Label) {
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    } else if (kind == ControlKind::PictureBox) {
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    } else {
        label->setAlignment(Qt::AlignCenter);
    }
    return label;
}

}  // namespace

bool IsPassive(ControlKind kind) {
    switch (kind) {
        case ControlKind::Label:
        case ControlKind::Frame:
        case ControlKind::StatusBar:
        case ControlKind::PictureBox:
        case ControlKind::Image:
        case ControlKind::Line:
            return true;
        default:
            return false;
    }
}

// The result still lacks its place, font and most of its content, so ShowAll should follow. The
// parent, when given, owns the widget. Callers must expect null for the kinds that are not drawn.
QWidget* CreateControlWidget(ControlModel& c, QWidget* parent) {
    switch (c.kind()) {
        case ControlKind::Label:
        case ControlKind::PictureBox:
        case ControlKind::Image:
            return CreateLabel(c.kind(), parent);
        case ControlKind::TextBox:
            return CreateTextBox(c, parent);
        case ControlKind::CheckBox:
            return CreateCheckBox(c, parent);
        case ControlKind::OptionButton:
            return CreateOptionButton(c, parent);
        case ControlKind::ComboBox:
            return CreateComboBox(c, parent);
        case ControlKind::CommandButton:
            return CreateCommandButton(c, parent);
        case ControlKind::Frame:
            return new FrameBox(parent);
        case ControlKind::StatusBar:
            return CreateStatusField(parent);
        case ControlKind::TabStrip:
            return CreateTabStrip(c, parent);
        case ControlKind::DriveList:
            return CreateDriveList(c, parent);
        case ControlKind::DirectoryList:
            return CreateFolderList(c, parent);
        case ControlKind::Line:
            return new LineWidget(parent);
        case ControlKind::MenuItem:
        case ControlKind::Timer:
        case ControlKind::FileDialog:
            return nullptr;
    }
    return nullptr;
}

}  // namespace fd::gui
