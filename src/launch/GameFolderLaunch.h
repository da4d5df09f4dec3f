#pragma once

#include <string>
#include <vector>

#include "core/Forms.h"
#include "core/GameLocation.h"
#include "core/services/FileSystem.h"

namespace fd {

// Where the launch finds the selected game's files and what the engine is told of them.
struct GameFolderLaunch {
    GameLocation game;
    // The folder the game starts in and below which the start-up script is written; a game
    // folder typed relative is taken from the current directory.
    std::string folder;
    // What the engine gets right after its name: "-basedir" and the folder for Quake, "+set",
    // "basedir" and the folder for Quake II; nothing when the folder is the executable's.
    std::vector<std::string> arguments;
    // Non-empty: the launch stops with this message before anything is written.
    std::string problem;
};

// The selected game's folder for a launch, checked: a game folder that is set must hold id1/
// (baseq2/), and Quake II takes it only as a plain console word. With no game folder set,
// nothing is checked here, as before game folders existed.
GameFolderLaunch PrepareGameFolder(const Forms& forms, const FileSystem& files);

// Why Quake II cannot be given the folder as its base folder, or nothing when it can: its
// engines turn +set arguments back into console text, so the folder must be a plain console
// word there.
std::string Quake2FolderRefusal(const std::string& folder);

// What a failed write of the start-up script says when a game folder is set: the folder it
// must go into.
std::string UnwritableScriptMessage(const std::string& scriptPath, char separator);

// The command line as a player reads it: the leading arguments after the executable's name
// (nameLength bytes at the line's start), each in double quotes when it holds a blank.
std::string ShownCommandLine(const std::string& line, size_t nameLength,
                             const std::vector<std::string>& arguments);

}  // namespace fd
