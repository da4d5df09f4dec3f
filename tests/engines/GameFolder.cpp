/*
 * Builds a game folder by copying the build's generated files into the places where the engines
 * look for them. LayOutGameFolder fills id1/ first and then the optional modification folder; a
 * failed copy throws and leaves what was already written.
 */
#include "engines/GameFolder.h"

#include <filesystem>
#include <stdexcept>

namespace fd::test {

namespace {

namespace fs = std::filesystem;

void copyGenerated(const std::string& name, const fs::path& target) {
    std::error_code error;
    fs::create_directories(target.parent_path(), error);
    if (!error) {
        // Skipped when the folder could not be made, so that the first error is the one reported.
        fs::copy_file(fs::path(GeneratedGameData()) / name, target,
                      fs::copy_options::overwrite_existing, error);
    }
    if (error) {
        throw std::runtime_error("cannot write " + target.string() + ": " + error.message());
    }
}

void copyMaps(const fs::path& gameFolder, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        // The same box map goes under each name, so maps differ in name only.
        copyGenerated("box.bsp", gameFolder / "maps" / (name + ".bsp"));
    }
}

}  // namespace

std::string GeneratedGameData() {
    return FRAGDECK_GENERATED_GAME_DATA;
}

void LayOutGameFolder(const std::string& folder, const GameFolderLayout& layout) {
    const fs::path id1 = fs::path(folder) / "id1";
    copyGenerated("progs.dat", id1 / "progs.dat");
    copyGenerated("gfx.wad", id1 / "gfx.wad");
    copyGenerated("pop.lmp", id1 / "gfx" / "pop.lmp");
    copyGenerated("player.mdl", id1 / "progs" / "player.mdl");
    copyMaps(id1, layout.maps);
    if (!layout.modification.empty()) {
        const fs::path modification = fs::path(folder) / layout.modification;
        std::error_code error;
        // Made here as well because copyMaps creates no folder when the list of maps is empty.
        fs::create_directories(modification, error);
        if (error) {
            throw std::runtime_error("cannot make " + modification.string() + ": " +
                                     error.message());
        }
        copyMaps(modification, layout.modificationMaps);
    }
}

}  // namespace fd::test
