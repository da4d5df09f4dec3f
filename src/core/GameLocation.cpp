/*
 * Works out a game's folder from the Settings dialog and brings folder paths into one form.
 * LocateGame() relies on the separator helpers to compare two folders as text, while
 * HoldsBaseFolder() and NoBaseFolderMessage() serve the check that a folder really holds the game.
 */
#include "core/GameLocation.h"

#include "core/TextHelpers.h"

namespace fd {

GameLocation LocateGame(const SettingsForm& settings, bool quake2, char separator) {
    GameLocation game;
    game.executable = settings.control(quake2 ? "Quake2dir" : "QuakeDir").text();
    const std::string executableFolder = DirPart(game.executable, separator);
    const std::string& setting = settings.control(quake2 ? "Quake2GameDir" : "QuakeGameDir").text();
    game.folderSet = !setting.empty();
    if (!game.folderSet) {
        game.folder = executableFolder;
        return game;
    }
    game.folder = WithOneTrailingSeparator(setting, separator);
    // Both sides end with one separator here, so "/games/q" and "/games/q/" count as the same
    // folder.
    game.apart = game.folder != WithOneTrailingSeparator(executableFolder, separator);
    return game;
}

const char* BaseFolderName(bool quake2) {
    return quake2 ? "baseq2" : "id1";
}

bool HoldsBaseFolder(const std::string& folder, bool quake2, const FileSystem& files) {
    return files.directoryExists(JoinPath(folder, BaseFolderName(quake2), files.separator()));
}

std::string NoBaseFolderMessage(const std::string& folder, bool quake2, char separator) {
    return "The folder " + WithoutTrailingSeparator(folder, separator) + " holds no " +
           BaseFolderName(quake2) + " folder: choose the folder the game is installed in.";
}

std::string WithOneTrailingSeparator(std::string_view folder, char separator) {
    if (folder.empty()) {
        return {};
    }
    std::string path = WithoutTrailingSeparator(folder, separator);
    // A root comes back as the separator itself, and a second one must not be added.
    if (path.back() != separator) {
        path += separator;
    }
    return path;
}

std::string WithoutTrailingSeparator(std::string_view folder, char separator) {
    const size_t last = folder.find_last_not_of(separator);
    if (last == std::string_view::npos) {
        // Nothing but separators: the root.
        return folder.empty() ? std::string() : std::string(1, separator);
    }
    std::string path(folder.substr(0, last + 1));
    // "C:" alone names the drive's current folder, not its root.
    const bool driveRoot = separator == '\\' && path.size() == 2 && path[1] == ':';
    // For "C:\" the cut leaves "C:" with last + 1 = 2 of 3 characters, so the separator is put
    // back. A bare "C:" had none and stays as it is.
    if (driveRoot && last + 1 < folder.size()) {
        path += separator;
    }
    return path;
}

}  // namespace fd
