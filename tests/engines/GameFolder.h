#pragma once

#include <string>
#include <vector>

namespace fd::test {

// What a generated game folder holds besides id1/'s fixed files.
struct GameFolderLayout {
    std::vector<std::string> maps = {"start"};  // id1/maps/<name>.bsp, each the box map
    std::string modification;                   // a folder beside id1/, made when not empty
    std::vector<std::string> modificationMaps;  // <modification>/maps/<name>.bsp
};

// Lays out a game folder that both engines run headless: id1/progs.dat (compiled with fteqcc),
// id1/gfx.wad, id1/gfx/pop.lmp, id1/progs/player.mdl and the maps. The folder must exist;
// throws std::runtime_error when a file cannot be written.
void LayOutGameFolder(const std::string& folder, const GameFolderLayout& layout = {});

// The build's folder of generated files: box.bsp, progs.dat, gfx.wad, pop.lmp, player.mdl.
std::string GeneratedGameData();

}  // namespace fd::test
