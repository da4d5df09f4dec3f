#include <QApplication>
#include <QSessionManager>
#include <QTimer>
#include <string>

#include "ExitHook.h"
#include "ProgramIcon.h"

#include "gui/AddedWindows.h"
#include "gui/FindServers.h"
#include "gui/ProgramFont.h"
#include "gui/QtBackgroundWork.h"
#include "gui/QtDialogs.h"
#include "gui/QtPictures.h"
#include "gui/QtServices.h"
#include "gui/QuitRequests.h"
#include "gui/TerminationSignals.h"
#include "gui/View.h"
#include "lifecycle/Launcher.h"
#include "platform/NativeServices.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Fragdeck"));
    fd::gui::UseProgramFont();
    QApplication::setQuitOnLastWindowClosed(false);
    fd::SetProgramIconAfterFirstFrame();
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.fragdeck.Fragdeck"));

    const std::string dataFolderProblem = fd::EnterWorkFolder();
    fd::NativeFileSystem files;
    fd::NativeProcesses processes;
    // The games stay our children: reaped from the event loop while any of them runs.
    QTimer reaper;
    reaper.setInterval(500);
    QObject::connect(&reaper, &QTimer::timeout, [&] {
        if (!processes.reapEnded()) {
            reaper.stop();
        }
    });
    processes.onStarted([&reaper] { reaper.start(); });
    fd::NativeSecrets secrets;
    fd::ClockRandom random;
    fd::gui::QtDialogs dialogs;
    fd::gui::QtTimers timers;
    fd::gui::QtQuit quit;
    fd::gui::QtPictures pictures(files);
    fd::gui::QtBackgroundWork work;
    fd::Launcher launcher(
        fd::Services{files, processes, secrets, random, dialogs, timers, quit, pictures, work},
        fd::NativeDefaultPaths());

    fd::gui::View view(launcher.forms());
    // A signal or the end of the desktop session saves like Exit, with nobody to answer. The
    // session manager's save request (a checkpoint and a logout alike) only saves; its Die,
    // which Qt turns into a request to quit, ends the program.
    fd::gui::TerminationSignals terminations([&launcher] { launcher.shutDownUnattended(); });
    fd::gui::QuitRequests quitRequests([&launcher] { launcher.shutDownUnattended(); });
    QObject::connect(&app, &QGuiApplication::commitDataRequest,
                     [&launcher](QSessionManager&) { launcher.saveForSession(); });
    QObject::connect(&app, &QCoreApplication::aboutToQuit,
                     [&launcher] { launcher.shutDownUnattended(); });
    const fd::ExitHook displayLost([&launcher] { launcher.saveAsTheProcessEnds(); });
    fd::gui::AddedWindows added(launcher.forms(), launcher.services(), launcher.maps(), view);
    // The sockets open when the Servers window first opens.
    fd::NativeDatagrams datagrams;
    fd::gui::FindServers servers(launcher.forms(), launcher.services(), launcher.maps(), datagrams,
                                 view);
    // Shown once a signal can end the program, which then says it on standard error.
    if (!dataFolderProblem.empty()) {
        launcher.services().dialogs.message(dataFolderProblem);
    }
    launcher.load();
    if (launcher.shutDownStarted()) {
        return 0;
    }
    return QApplication::exec();
}
