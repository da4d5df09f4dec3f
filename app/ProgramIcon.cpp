/*
 * Collects the program's icon from the pictures in its resources and, at start-up, puts that work
 * off. An event filter on the application waits for the first expose event, removes itself and
 * queues the icon for a later turn of the event loop.
 */
#include "ProgramIcon.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QGuiApplication>

namespace fd {

namespace {

// Watches every event until the first window is exposed, then sets the icon once that
// window's frame is out.
class IconAfterFirstExpose : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose) {
            // Removed at the first expose event, so a later one cannot queue the call a second
            // time.
            QCoreApplication::instance()->removeEventFilter(this);
            QMetaObject::invokeMethod(
                this,
                [this] {
                    QGuiApplication::setWindowIcon(ProgramIcon());
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

QIcon ProgramIcon() {
    QIcon icon;
    const QDir sizes(QStringLiteral(":/icons"));
    for (const QString& size : sizes.entryList(QDir::Dirs))
        icon.addFile(
            sizes.filePath(size + QStringLiteral("/apps/io.github.fragdeck.Fragdeck.png")));
    return icon;
}

void SetProgramIconAfterFirstFrame() {
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new IconAfterFirstExpose(app));
}

}  // namespace fd
