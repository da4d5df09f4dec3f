#include "run/ShortcutRun.h"

#include "core/TextHelpers.h"
#include "launch/GameFolderLaunch.h"
#include "launch/LaunchState.h"
#include "launch/RunGame.h"
#include "launch/StartupScript.h"
#include "maps/SelectedGameMaps.h"
#include "run/DesktopEntry.h"
#include "run/PreviewServices.h"
#include "store/ConfigurationFile.h"
#include "store/HistoryFiles.h"
#include "store/SettingsFile.h"

namespace fd {

namespace {

// The history lists go back as the window's shut-down writes them; the default configuration
// stays as it was, so a shortcut never replaces it.
int launch(Forms& forms, Services& services) {
    if (!RunGame(forms, services)) {
        return kLaunchStopped;
    }
    if (forms.Settings.control("save").value() == 1) {
        SaveHistoryLists(forms, services);
    }
    return kLaunched;
}

// Taken before the launch enters the game folder, from which a relative one would read anew.
std::string startupScriptPath(const Forms& forms, const FileSystem& files) {
    const bool quake2 = IsQuake2(forms.Fragdeck);
    return StartupScriptPath(PrepareGameFolder(forms, files).folder, quake2, files.separator());
}

void printLaunch(const RunOutput& output, const PreviewProcesses::Start& start,
                 const std::string& scriptPath, const std::string& script) {
    output.out << "working folder: " << start.workingDirectory << '\n'
               << "executable: " << start.executable << '\n';
    const std::vector<std::string> argv =
        output.argvFor(start.executable, start.leadingArguments, start.commandLine);
    for (size_t i = 0; i < argv.size(); ++i) {
        output.out << "argv[" << i << "]: " << argv[i] << '\n';
    }
    output.out << "start-up script: " << scriptPath << '\n';
    for (const std::string& line : SplitLines(script)) {
        output.out << line << '\n';
    }
}

// The launch with every write and the start kept back, then shown.
int preview(Forms& forms, const Services& services, const RunOutput& output) {
    PreviewFileSystem files(services.files);
    PreviewProcesses processes;
    const Services dryRun{files,           processes,         services.secrets,
                          services.random, services.dialogs,  services.timers,
                          services.quit,   services.pictures, services.work};
    const std::string scriptPath = startupScriptPath(forms, files);
    if (!RunGame(forms, dryRun) || processes.starts().empty()) {
        return kLaunchStopped;
    }
    printLaunch(output, processes.starts().back(), scriptPath,
                files.written(scriptPath).value_or(""));
    return kLaunched;
}

// One map a line: name, title and source, between tabs; none of them holds a tab or a line
// break. The work runs at once here, so the list is printed before this returns.
int printMaps(Launcher& launcher, const RunOutput& output) {
    const Services& services = launcher.services();
    launcher.maps().read(services, SelectedGameFolders(launcher.forms(), services.files),
                         [&output](const std::vector<MapEntry>& maps) {
                             for (const MapEntry& map : maps) {
                                 output.out << map.name << '\t' << map.title << '\t' << map.source
                                            << '\n';
                             }
                         });
    return kLaunched;
}

}  // namespace

std::string ConfigurationPath(const std::string& configuration, const std::string& folder,
                              char separator) {
    if (configuration.find(separator) != std::string::npos) {
        return configuration;
    }
    const bool hasExtension = configuration.find('.') != std::string::npos;
    return JoinPath(folder, hasExtension ? configuration : configuration + ".fdc", separator);
}

int RunShortcut(Launcher& launcher, const RunRequest& request, const RunOutput& output) {
    Forms& forms = launcher.forms();
    Services& services = launcher.services();
    FileSystem& files = services.files;
    const std::string configuration = request.configuration == "-" ? "" : request.configuration;
    if (request.mode == RunMode::DesktopEntry) {
        const std::string refusal = DesktopEntryRefusal(configuration);
        if (!refusal.empty()) {
            services.dialogs.message(refusal);
            return kCannotRun;
        }
    }
    if (!files.fileExists(SettingsPath(files.currentDirectory(), files))) {
        services.dialogs.message(kNoSettingsMessage);
        return kCannotRun;
    }
    launcher.load();
    if (!configuration.empty()) {
        const std::string path = ConfigurationPath(
            configuration, forms.Settings.control("fd_cfgs").text(), files.separator());
        const bool readable = files.readLines(path).has_value();
        // A file that cannot be read is told as Load configuration tells it, and changes nothing.
        LoadConfiguration(forms, services, path);
        if (!readable) {
            return kCannotRun;
        }
    }
    switch (request.mode) {
        case RunMode::DesktopEntry:
            output.out << DesktopEntryFor(output.program, configuration);
            return kLaunched;
        case RunMode::Print:
            return preview(forms, services, output);
        case RunMode::Maps:
            return printMaps(launcher, output);
        case RunMode::Launch:
            break;
    }
    return launch(forms, services);
}

}  // namespace fd
