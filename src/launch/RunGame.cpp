#include "launch/RunGame.h"

#include <string>

#include "core/TextHelpers.h"
#include "launch/CommandLine.h"
#include "launch/HistoryLists.h"
#include "launch/LaunchState.h"
#include "launch/StartupScript.h"

namespace fd {

namespace {

const char* const kLineEnd = "\r\n";
const char* const kScriptSwitch = " +exec FD.cfg";
// Both files are made anew at every launch: safely replaced, but not worth a wait for the disk
// before the game starts.
const WriteOptions kLaunchFile = [] {
    WriteOptions options;
    options.durable = false;
    return options;
}();

// The game's folder, made current when it holds files at all.
void enterGameFolder(const std::string& folder, const Services& services) {
    FileSystem& files = services.files;
    const bool hasFiles =
        !folder.empty() && !files.listFiles(JoinPath(folder, "*", files.separator())).empty();
    if (!hasFiles || !files.setCurrentDirectory(folder)) {
        services.dialogs.message("Please set valid paths in the settings menu first.");
    }
}

bool writeCommandLineFile(const Forms& forms, const std::string& line, const Services& services) {
    const FormModel& settings = forms.Settings;
    const std::string& name = settings.control("commandfile").text();
    if (!IsChecked(settings.control("commandline")) || name.empty()) {
        return true;
    }
    const std::string path =
        JoinPath(settings.control("fd_cfgs").text(), name, services.files.separator());
    if (!services.files.writeText(path, line + kLineEnd, kLaunchFile)) {
        services.dialogs.message("Could not write the command line file: " + path);
        return false;
    }
    return true;
}

bool writeStartupScript(const std::string& path, const std::string& script,
                        const Services& services) {
    if (!services.files.writeText(path, script + kLineEnd, kLaunchFile)) {
        services.dialogs.message("Could not write the start-up script: " + path);
        return false;
    }
    return true;
}

std::string withinLimit(const std::string& line, Dialogs& dialogs) {
    if (line.size() <= kCommandLineLimit) {
        return line;
    }
    const std::string shortened = line.substr(0, kCommandLineLimit);
    dialogs.message(
        std::string("The maximum lenght (123 characters) of the commandline string has been "
                    "exceeded.") +
        kLineEnd + "The shortened commandline string is:" + kLineEnd + shortened + kLineEnd +
        "It could have happened that some of the commands were cut off.");
    return shortened;
}

bool startGame(const std::string& line, const std::string& program, const Services& services) {
    const std::string folder = services.files.currentDirectory();
    const std::string executable = JoinPath(folder, program, services.files.separator());
    const StartResult result =
        services.processes.start(executable, line, folder, WindowState::Maximized);
    if (!result.started) {
        std::string text = "Could not start the game: " + executable;
        if (!result.error.empty()) {
            text += " (" + result.error + ")";
        }
        services.dialogs.message(text);
    }
    return result.started;
}

}  // namespace

bool RunGame(Forms& forms, const Services& services) {
    FileSystem& files = services.files;
    const char separator = files.separator();
    const bool quake2 = IsQuake2(forms.Fragdeck);
    const std::string path = forms.Settings.control(quake2 ? "Quake2dir" : "QuakeDir").text();
    const std::string suffix = ExecutableSuffix(separator);
    if (!path.empty()) {
        // A relative path on another drive resolves there; POSIX has no drives.
        files.setCurrentDrive(path);
    }
    if (!files.fileExists(path + suffix)) {
        // The second line shows the player which setting is wrong.
        services.dialogs.message(std::string("The in Settings specified .exe was not found.") +
                                 kLineEnd + path + suffix);
        return false;
    }
    const std::string folder = DirPart(path, separator);
    const std::string baseName = FilePart(path, separator);
    enterGameFolder(folder, services);

    const CommandLine commandLine = BuildCommandLine(forms, baseName, suffix);
    const StartupScript script = BuildStartupScript(forms);
    for (const std::string* problem : {&commandLine.problem, &script.problem}) {
        if (!problem->empty()) {
            services.dialogs.message(*problem);
            return false;
        }
    }
    ApplyLaunchChanges(forms, commandLine.changes);
    ApplyLaunchChanges(forms, script.changes);

    if (!writeCommandLineFile(forms, commandLine.line, services) ||
        !writeStartupScript(StartupScriptPath(folder, quake2, separator), script.text, services)) {
        return false;
    }
    const std::string line = withinLimit(commandLine.line, services.dialogs) + kScriptSwitch;
    if (!startGame(line, baseName + suffix, services)) {
        return false;
    }
    UpdateHistoryLists(forms.Fragdeck);
    return true;
}

}  // namespace fd
