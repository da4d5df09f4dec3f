/*
 * Fills a dialog from a LaunchPreview once, in the constructor, and keeps no reference to the
 * preview afterwards. A refusal gets a short form with the message and Close alone. Otherwise
 * addText stacks captioned read-only editors under each other, and the copy button joins the
 * button box made at the start. addText takes its layout from the dialog, so the layout must be
 * set before the first call.
 */
#include "gui/CommandLineWindow.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/services/FileSystem.h"
#include "gui/QtText.h"
#include "gui/WindowSize.h"

namespace fd::gui {

namespace {

// The script's lines as the editor shows them; the file ends each with CR LF.
QString AsLines(const std::string& text) {
    QStringList lines;
    for (const std::string& line : SplitLines(text)) {
        lines << toQt(line);
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

CommandLineWindow::CommandLineWindow(const LaunchPreview& preview, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("CommandLinePreview"));
    setWindowTitle(QStringLiteral("Command line"));
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // This branch returns before the editors, the copy button and the resize, so none of them
    // exists when the launch is refused.
    if (!preview.refusal.empty()) {
        auto* refusal = new QLabel(toQt(preview.refusal), this);
        refusal->setObjectName(QStringLiteral("refusal"));
        refusal->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(new QLabel(QStringLiteral("Run would stop with this message:"), this));
        layout->addWidget(refusal);
        layout->addWidget(buttons);
        return;
    }
    addText(QStringLiteral("Command line as the game gets it:"), preview.shownCommandLine,
            "commandLine", 3);
    if (!preview.wholeLine.empty()) {
        addText(QStringLiteral("The line is longer than 123 bytes and is cut. The whole line, "
                               "as the command-line file holds it:"),
                preview.wholeLine, "wholeLine", 3);
    }
    QPlainTextEdit* script = addText(
        QStringLiteral("Start-up script %1:").arg(toQt(preview.scriptPath)), {}, "script", 14);
    script->setPlainText(AsLines(preview.script));
    // Each script line stays on one row, so rows match the file's lines; long ones scroll
    // sideways.
    script->setLineWrapMode(QPlainTextEdit::NoWrap);

    QPushButton* copy =
        buttons->addButton(QStringLiteral("&Copy command line"), QDialogButtonBox::ActionRole);
    copy->setObjectName(QStringLiteral("copy"));
    // The button's handler holds its own copy of the text, because the preview may be gone by the
    // time of a click.
    const QString line = toQt(preview.shownCommandLine);
    connect(copy, &QPushButton::clicked, this,
            [line] { QGuiApplication::clipboard()->setText(line); });
    layout->addWidget(buttons);
    ResizeWithinScreen(*this, QSize(640, 480));
}

QPlainTextEdit* CommandLineWindow::addText(const QString& caption, const std::string& text,
                                           const char* name, int lines) {
    auto* label = new QLabel(caption, this);
    label->setWordWrap(true);
    auto* edit = new QPlainTextEdit(toQt(text), this);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    const int lineHeight = edit->fontMetrics().lineSpacing();
    edit->setMinimumHeight(lineHeight * lines + 2 * edit->frameWidth() + 8);
    label->setBuddy(edit);
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    layout->addWidget(label);
    // The line count is also the stretch, so spare height goes 3 parts to a command line and 14 to
    // the script.
    layout->addWidget(edit, lines);
    return edit;
}

}  // namespace fd::gui
