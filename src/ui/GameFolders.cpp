/*
 * Finds where a game lives and decides whether its folder can be browsed. LocateGame builds a
 * GameLocation from the Settings dialog, and its folderSet flag then decides which path
 * EnterGameDrive uses and which check GameFolderRefusal makes. The remaining functions build
 * folder paths and shorten file names.
 */
#include "ui/GameFolders.h"

#include "core/TextHelpers.h"

namespace fd {

namespace {
constexpr const char* kSetPathsFirst = "Please set valid paths in the settings menu first.";
}  // namespace

GameLocation SelectedGame(const Forms& forms, const FileSystem& files) {
    return LocateGame(forms.Settings, forms.Fragdeck.GAME == 2, files.separator());
}

GameLocation QuakeGame(const Forms& forms, const FileSystem& files) {
    return LocateGame(forms.Settings, false, files.separator());
}

void EnterGameDrive(const GameLocation& game, FileSystem& files) {
    files.setCurrentDrive(game.folderSet ? game.folder : game.executable);
}

std::string GameFolderRefusal(const GameLocation& game, bool quake2, const FileSystem& files) {
    if (!game.folderSet) {
        return HoldsFiles(game.folder, files) ? "" : kSetPathsFirst;
    }
    return HoldsBaseFolder(game.folder, quake2, files)
               ? ""
               : NoBaseFolderMessage(game.folder, quake2, files.separator());
}

bool HoldsFiles(const std::string& folder, const FileSystem& files) {
    // An empty folder would list the current directory instead.
    return !folder.empty() && !files.listFiles(folder + "*").empty();
}

std::string SubFolder(const FileSystem& files, std::initializer_list<const char*> names) {
    std::string path;
    for (const char* name : names) {
        path += name;
        path += files.separator();
    }
    return path;
}

std::string WithoutExtension(const std::string& name) {
    // The cut is a fixed length and no dot is looked for: "start.bsp" becomes "start", while "a.c"
    // has three characters and stays whole.
    constexpr size_t kExtension = 4;
    return name.size() < kExtension ? name : DropLast(name, kExtension);
}

}  // namespace fd
