#include "gui/QtDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>

#include "gui/FileDialogText.h"
#include "gui/QtText.h"
#include "gui/TextEntryDialog.h"

namespace fd::gui {

namespace {

// A window manager may hand the keys to the main window, disabled meanwhile, rather than back
// to the dialog a box was opened over.
void GiveKeysBack(const QPointer<QWidget>& window) {
    if (window && window->isVisible()) {
        window->activateWindow();
    }
}

}  // namespace

void QtDialogs::message(const std::string& text) {
    QString shown = toQt(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QPointer<QWidget> over = QApplication::activeWindow();
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Fragdeck"), shown, QMessageBox::Ok, over);
    // A message may name what a server sent, which must never be read as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
    GiveKeysBack(over);
}

std::optional<std::string> QtDialogs::chooseFile(const FileDialogRequest& request) {
    const QPointer<QWidget> over = QApplication::activeWindow();
    QFileDialog dialog(over, toQt(request.title), toQt(request.initialDirectory),
                       toQt(QtNameFilter(request.filter)));
    const bool save = request.mode == FileDialogMode::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const std::string suffix = DefaultSuffix(request.defaultExtension);
    dialog.setDefaultSuffix(toQt(suffix));
    if (!request.fileName.empty()) {
        dialog.selectFile(toQt(request.fileName));
    }
    const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    GiveKeysBack(over);
    if (!chosen) {
        return std::nullopt;
    }
    return WithDefaultSuffix(fromQt(dialog.selectedFiles().front()), suffix);
}

std::optional<std::string> QtDialogs::askText(const TextRequest& request) {
    const QPointer<QWidget> over = QApplication::activeWindow();
    TextEntryDialog dialog(request, over);
    const bool entered = dialog.exec() == QDialog::Accepted;
    GiveKeysBack(over);
    if (!entered) {
        return std::nullopt;
    }
    // One line: a pasted line break would end a console command early.
    QString text = dialog.field()->text();
    text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return fromQt(text);
}

void QtDialogs::beginBusy() {
    ++busyDepth_;
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void QtDialogs::endBusy() {
    if (busyDepth_ == 0) {
        return;
    }
    --busyDepth_;
    QApplication::restoreOverrideCursor();
}

}  // namespace fd::gui
