/*
 * Runs a saved configuration or a server command from the console. The command line is read first,
 * since it decides how much the run needs: server commands branch off before the launcher and its
 * services are built, and a command line that was answered or refused ends with the exit status it
 * came with. What is left is a launch or one of the modes that print. For these the program enters
 * the data folder, builds the launcher on console services and hands it to RunShortcut, whose
 * result becomes the exit status.
 */
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <iostream>
#include <random>

#include "gui/QtPictures.h"
#include "lifecycle/Launcher.h"
#include "platform/posix/ClockRandom.h"
#include "platform/posix/PosixDatagrams.h"
#include "platform/posix/PosixDefaultPaths.h"
#include "platform/posix/PosixFileSystem.h"
#include "platform/posix/PosixProcesses.h"
#include "platform/posix/SodiumSecrets.h"
#include "run/ConsoleServices.h"
#include "run/RunOptions.h"
#include "run/ServerCommands.h"
#include "run/ShortcutRun.h"

namespace {

// --servers and --query: no settings, no configuration, no launcher, and nothing written. The
// server files are read from the data folder when there is one.
int runServerCommand(const fd::ServerCommand& command, fd::Dialogs& dialogs) {
    bool inDataFolder = false;
    if (!command.query && fd::DataFolderExists()) {
        const std::string problem = fd::EnterExistingDataFolder();
        if (!problem.empty()) {
            dialogs.message(problem);
        }
        // After a failed entry the command still runs: the flag stays false and the base folder
        // below is left empty, so the default masters and LAN ports are used.
        inDataFolder = problem.empty();
    }
    fd::PosixDatagrams datagrams;
    const std::string problem = datagrams.open();
    if (!problem.empty()) {
        dialogs.message(problem);
        return fd::kLaunchStopped;
    }
    const fd::ServerConsole console{std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1};
    // Two draws fill the 64-bit seed: the first is moved to the high half, the second lands in the
    // low half.
    const uint64_t seed = (uint64_t(std::random_device()()) << 32) ^ std::random_device()();
    if (command.query) {
        return fd::QueryServers(command.request, datagrams, console, seed);
    }
    fd::PosixFileSystem files;
    fd::WorkAtOnce work;
    const std::string basedir = inDataFolder ? files.currentDirectory() : std::string();
    return fd::RefreshServers(command.request, files, basedir, datagrams, work, console, seed);
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("fragdeck-run"));
    QCoreApplication::setApplicationVersion(QStringLiteral(FRAGDECK_VERSION));

    fd::ConsoleDialogs dialogs(std::cerr);
    const fd::RunOptions options = fd::ReadRunOptions(app.arguments(), std::cout, dialogs);
    if (options.servers) {
        return runServerCommand(*options.servers, dialogs);
    }
    if (!options.request) {
        return options.exitStatus;
    }

    // --print, --desktop-entry and --maps write nothing, not even the data folder.
    const bool writesNothing = options.request->mode != fd::RunMode::Launch;
    if (writesNothing && !fd::DataFolderExists()) {
        dialogs.message(fd::kNoSettingsMessage);
        return fd::kCannotRun;
    }
    const std::string dataFolderProblem =
        writesNothing ? fd::EnterExistingDataFolder() : fd::EnterDataFolder();
    // A folder problem is told but does not stop the run; RunShortcut is still reached.
    if (!dataFolderProblem.empty()) {
        dialogs.message(dataFolderProblem);
    }
    // Made before the launcher, so they are destroyed after it.
    fd::PosixFileSystem files;
    fd::PosixProcesses processes;
    fd::SodiumSecrets secrets;
    fd::ClockRandom random;
    fd::ConsoleTimers timers;
    fd::ConsoleQuit quit;
    fd::gui::QtPictures pictures(files);
    fd::WorkAtOnce work;
    fd::Launcher launcher(
        fd::Services{files, processes, secrets, random, dialogs, timers, quit, pictures, work},
        fd::PosixDefaultPaths());
    const std::string program =
        QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
    const auto argvFor = [](const std::string& executable, const std::vector<std::string>& leading,
                            const std::string& line) {
        return fd::ArgvFor(executable, leading, line);
    };
    return fd::RunShortcut(launcher, *options.request, {std::cout, argvFor, program});
}
