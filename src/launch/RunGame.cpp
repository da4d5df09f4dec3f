/*
 * Carries out a launch from the forms to the running game. RunGame first finds the executable and
 * turns a relative path into a full one, which has to happen before the current directory changes
 * to the game's folder. Both builders then run, and only when neither refuses are their changes
 * applied to the forms, the files written and the process started. The helpers report their own
 * failures in a message and return false, so RunGame just stops. The history lists move last,
 * after a start that worked.
 */
#include "launch/RunGame.h"

#include <string>

#include "core/TextHelpers.h"
#include "launch/CommandLine.h"
#include "launch/CommandLineCut.h"
#include "launch/GameFolderLaunch.h"
#include "launch/HistoryLists.h"
#include "launch/LaunchState.h"
#include "launch/StartupScript.h"

namespace fd {

namespace {

const char* const kLineEnd = "\r\n";

// The game's folder, made current when it holds files at all.
void enterGameFolder(const std::string& folder, const Services& services) {
    // Having no folder, no files in it or no way into it brings only a message: the launch goes on
    // from whatever directory is current.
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
    // Nothing to write counts as success, so the launch goes on. The same holds when the box is
    // checked but the file has no name.
    if (!IsChecked(settings.control("commandline")) || name.empty()) {
        return true;
    }
    const std::string path =
        JoinPath(settings.control("fd_cfgs").text(), name, services.files.separator());
    // This is the whole line: withinLimit shortens it only later, and the script switch is not
    // part of it.
    const WriteResult written =
        services.files.writeText(path, OneLine(line) + kLineEnd, WriteOptions{false, false});
    if (!written) {
        services.dialogs.message(SaveFailureMessage(path, written.error));
        return false;
    }
    return true;
}

bool writeStartupScript(const std::string& path, const StartupScript& script, bool gameFolderSet,
                        const Services& services) {
    // The script feeds one launch only; nothing is lost when a crash takes it. The game needs
    // its password in clear, so only the player may read it.
    const WriteOptions options{false, script.holdsPassword};
    const WriteResult written = services.files.writeText(path, script.text + kLineEnd, options);
    if (!written) {
        // The cause picks the wording: with a game folder set in the settings the message is about
        // that folder's script, otherwise it is the general one with the system's error.
        services.dialogs.message(gameFolderSet
                                     ? UnwritableScriptMessage(path, services.files.separator())
                                     : SaveFailureMessage(path, written.error));
        return false;
    }
    return true;
}

// The limit is inclusive: a line of 123 bytes passes unchanged and without a message, one of 124
// is cut and the player is shown the result.
std::string withinLimit(const std::string& line, Dialogs& dialogs) {
    if (line.size() <= kCommandLineLimit) {
        return line;
    }
    const std::string shortened = CutCommandLine(line);
    dialogs.message(
        std::string("The maximum lenght (123 characters) of the commandline string has been "
                    "exceeded.") +
        kLineEnd + "The shortened commandline string is:" + kLineEnd + shortened + kLineEnd +
        "It could have happened that some of the commands were cut off.");
    return shortened;
}

bool startGame(const std::string& line, const std::string& executable,
               const std::vector<std::string>& leadingArguments, const Services& services) {
    // The game starts in the launcher's own current directory, so RunGame must have entered the
    // game's folder before this call.
    const std::string folder = services.files.currentDirectory();
    const StartResult result = services.processes.start(executable, leadingArguments, line, folder,
                                                        WindowState::Maximized);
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

std::string MissingExecutableMessage(const std::string& executable) {
    // The second line shows the player which setting is wrong.
    return std::string("The in Settings specified .exe was not found.") + kLineEnd + executable;
}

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
        services.dialogs.message(MissingExecutableMessage(path + suffix));
        return false;
    }
    // The file just found, also when its folder cannot be entered below.
    const std::string executable =
        IsFullPath(path, separator) ? path + suffix
                                    : JoinPath(files.currentDirectory(), path + suffix, separator);
    const std::string baseName = FilePart(path, separator);
    const GameFolderLaunch gameFolder = PrepareGameFolder(forms, files);
    if (!gameFolder.problem.empty()) {
        services.dialogs.message(gameFolder.problem);
        return false;
    }
    const std::string& folder = gameFolder.folder;
    // With folderSet, a folder that cannot be entered stops the launch; without it,
    // enterGameFolder only warns.
    if (!gameFolder.game.folderSet) {
        enterGameFolder(folder, services);
    } else if (!files.setCurrentDirectory(folder)) {
        // It held its base folder a moment ago.
        services.dialogs.message(NoBaseFolderMessage(folder, quake2, separator));
        return false;
    }

    const CommandLine commandLine = BuildCommandLine(forms, baseName, suffix);
    const StartupScript script = BuildStartupScript(forms);
    // Both problems are looked at before any change is applied, so a refusal by the script also
    // keeps the command line's changes out of the forms.
    for (const std::string* problem : {&commandLine.problem, &script.problem}) {
        if (!problem->empty()) {
            services.dialogs.message(*problem);
            return false;
        }
    }
    // From here on a failed write or start leaves these changes in the forms.
    ApplyLaunchChanges(forms, commandLine.changes);
    ApplyLaunchChanges(forms, script.changes);

    const std::string scriptPath = StartupScriptPath(folder, quake2, separator);
    // The order matters on failure: when the command-line file cannot be written, the script is
    // not touched.
    if (!writeCommandLineFile(forms, commandLine.line, services) ||
        !writeStartupScript(scriptPath, script, gameFolder.game.folderSet, services)) {
        return false;
    }
    // The switch is added after the cut so that it can never be cut off: 123 bytes and the 13 of
    // the switch make 136.
    const std::string line = withinLimit(commandLine.line, services.dialogs) + kScriptSwitch;
    if (!startGame(line, executable, gameFolder.arguments, services)) {
        return false;
    }
    UpdateHistoryLists(forms.Fragdeck);
    return true;
}

}  // namespace fd
