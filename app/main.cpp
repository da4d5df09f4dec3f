#include <QApplication>

#include "gui/QtDialogs.h"
#include "gui/QtServices.h"
#include "gui/View.h"
#include "lifecycle/Launcher.h"
#include "platform/NativeServices.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Fragdeck"));
    QApplication::setQuitOnLastWindowClosed(false);

    fd::EnterWorkFolder();
    fd::NativeFileSystem files;
    fd::NativeProcesses processes;
    fd::NativeSecrets secrets;
    fd::ClockRandom random;
    fd::gui::QtDialogs dialogs;
    fd::gui::QtTimers timers;
    fd::gui::QtQuit quit;
    fd::gui::QtPictures pictures;
    fd::Launcher launcher(
        fd::Services{files, processes, secrets, random, dialogs, timers, quit, pictures},
        fd::NativeDefaultPaths());

    fd::gui::View view(launcher.forms());
    launcher.load();
    return QApplication::exec();
}
