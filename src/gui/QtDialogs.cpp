#include "gui/QtDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>

#include "gui/FileDialogText.h"
#include "gui/QtText.h"
#include "gui/TextEntryDialog.h"

namespace fd::gui {

void QtDialogs::message(const std::string& text) {
    QString shown = toQt(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Fragdeck"), shown, QMessageBox::Ok,
                    QApplication::activeWindow());
    // A message may name what a server sent, which must never be read as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

std::optional<std::string> QtDialogs::chooseFile(const FileDialogRequest& request) {
    QFileDialog dialog(QApplication::activeWindow(), toQt(request.title),
                       toQt(request.initialDirectory), toQt(QtNameFilter(request.filter)));
    const bool save = request.mode == FileDialogMode::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const std::string suffix = DefaultSuffix(request.defaultExtension);
    dialog.setDefaultSuffix(toQt(suffix));
    if (!request.fileName.empty()) {
        dialog.selectFile(toQt(request.fileName));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return WithDefaultSuffix(fromQt(dialog.selectedFiles().front()), suffix);
}

std::optional<std::string> QtDialogs::askText(const TextRequest& request) {
    TextEntryDialog dialog(request, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted) {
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
