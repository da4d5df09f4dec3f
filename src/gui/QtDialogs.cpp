#include "gui/QtDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

#include "gui/FileDialogText.h"
#include "gui/QtText.h"

namespace fd::gui {

void QtDialogs::message(const std::string& text) {
    QString shown = toQt(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Fragdeck"), shown, QMessageBox::Ok,
                    QApplication::activeWindow());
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
