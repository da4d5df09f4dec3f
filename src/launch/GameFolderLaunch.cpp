/*
 * Settles which folder the game runs in and how the engine hears of it. PrepareGameFolder locates
 * the folder, completes it, checks its contents and then derives the arguments, returning at the
 * first step that decides the outcome; whenever it sets a problem, the arguments stay empty. The
 * remaining functions only build text for the player.
 */
#include "launch/GameFolderLaunch.h"

#include <algorithm>

#include "core/ConsoleWord.h"
#include "core/TextHelpers.h"

namespace fd {

namespace {

constexpr const char* kQuake2Field = "Quake II game folder";

// A full path is returned unchanged; only a relative one is joined to the current directory and
// given a trailing separator.
std::string fullFolder(const std::string& folder, const FileSystem& files) {
    const char separator = files.separator();
    return IsFullPath(folder, separator)
               ? folder
               : WithOneTrailingSeparator(JoinPath(files.currentDirectory(), folder, separator),
                                          separator);
}

}  // namespace

GameFolderLaunch PrepareGameFolder(const Forms& forms, const FileSystem& files) {
    const char separator = files.separator();
    const bool quake2 = forms.Fragdeck.GAME == 2;
    GameFolderLaunch launch;
    launch.game = LocateGame(forms.Settings, quake2, separator);
    // With no folder set the located one is passed on as it is, neither completed nor checked.
    if (!launch.game.folderSet) {
        launch.folder = launch.game.folder;
        return launch;
    }
    launch.folder = fullFolder(launch.game.folder, files);
    if (!HoldsBaseFolder(launch.folder, quake2, files)) {
        launch.problem = NoBaseFolderMessage(launch.folder, quake2, separator);
        return launch;
    }
    if (!launch.game.apart) {
        return launch;
    }
    const std::string named = WithoutTrailingSeparator(launch.folder, separator);
    if (!quake2) {
        launch.arguments = {"-basedir", named};
        return launch;
    }
    // The check is made on the folder without its trailing separator, since that is the exact text
    // the engine would be given.
    launch.problem = Quake2FolderRefusal(named);
    if (launch.problem.empty()) {
        launch.arguments = {"+set", "basedir", named};
    }
    return launch;
}

std::string Quake2FolderRefusal(const std::string& folder) {
    return PlainConsoleWordRefusal(kQuake2Field, folder);
}

std::string UnwritableScriptMessage(const std::string& scriptPath, char separator) {
    return "Could not write the start-up script " + scriptPath + ": the game reads FD.cfg from " +
           WithoutTrailingSeparator(DirPart(scriptPath, separator), separator) +
           ", which cannot be written.";
}

// The arguments go between the name and the rest: "quake.exe -listen 8" with length 9 and the
// arguments -basedir and C:\My Games reads quake.exe -basedir "C:\My Games" -listen 8.
std::string ShownCommandLine(const std::string& line, size_t nameLength,
                             const std::vector<std::string>& arguments) {
    std::string shown = line.substr(0, nameLength);
    for (const std::string& argument : arguments) {
        const bool blank = argument.find(' ') != std::string::npos;
        shown += blank ? " \"" + argument + "\"" : " " + argument;
    }
    // substr throws when its start lies beyond the end, so a name length greater than the line is
    // cut back to it.
    return shown + line.substr(std::min(nameLength, line.size()));
}

}  // namespace fd
