#pragma once

#include <string>

#include "core/Forms.h"
#include "core/services/FileSystem.h"

namespace fd {

// What a search found for one game.
struct FoundGame {
    // The engine's full path as the settings hold it; empty when none was found.
    std::string executable;
    // The folder that holds id1/ (baseq2/); empty when none was found or when the engine lies
    // in it, which then needs no game folder of its own.
    std::string gameFolder;
    bool engineInGameFolder = false;
};

struct FoundGames {
    FoundGame quake;
    FoundGame quake2;
};

// Looks for each game's files and engine in the usual places only: Steam's three roots and the
// libraries their libraryfolders.vdf names, GOG's folder, the folders players make in their
// home, then the usual engines in the program folders. A game folder is taken when it holds
// id1/pak0.pak (baseq2/pak0.pak) and FD.cfg could be written beside it; an engine inside it is
// preferred. It reads no folder's listing and starts nothing.
FoundGames FindGames(const SearchPlaces& places, const FileSystem& files);

}  // namespace fd
