/*
 * Searches a fixed list of places for each game's data folder and engine, asking only about exact
 * paths. The folder is settled first, because an engine inside it wins over one in the program
 * folders. Candidates are tried in a set order and the first that qualifies ends the search, so
 * the order of the lists is the order of preference. One Finder serves both games and keeps the
 * Steam library list between them.
 */
#include "store/GameFinder.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include "core/TextHelpers.h"
#include "store/SteamLibraries.h"

namespace fd {

namespace {

// More than any real library list; a larger file is not read.
constexpr uint64_t kMostVdfBytes = 1 << 20;

// Where each game looks, in its order.
struct GamePlaces {
    const char* base;                         // "id1" or "baseq2"
    const char* steamFolder;                  // below steamapps/common
    const char* gogFolder;                    // below ~/GOG Games
    std::initializer_list<const char*> home;  // below the home folder
    std::initializer_list<const char*> engines;
};

// The home and engines lists point at arrays that live as long as these namespace-scope objects; a
// GamePlaces built inside a function and returned would be left with dangling lists.
const GamePlaces kQuake{"id1",
                        "Quake",
                        "Quake",
                        {"quake", "games/quake", ".quakespasm"},
                        {"quakespasm", "vkquake", "ironwail", "darkplaces", "fteqw"}};
const GamePlaces kQuake2{"baseq2",
                         "Quake 2",
                         "Quake II",
                         {"quake2", "games/quake2", ".yq2"},
                         {"yquake2", "quake2", "q2pro"}};

class Finder {
  public:
    Finder(const SearchPlaces& places, const FileSystem& files)
        : places_(places), files_(files), separator_(files.separator()) {}

    // Executables are tested with the system's suffix but stored without it: on Windows
    // quakespasm.exe is checked and "quakespasm" ends the stored path. On the early return
    // gameFolder stays empty, which together with engineInGameFolder tells the caller to clear
    // that field.
    FoundGame find(const GamePlaces& game) {
        FoundGame found;
        const std::string folder = gameFolder(game);
        if (!folder.empty()) {
            for (const char* engine : game.engines) {
                const std::string inside = join(folder, engine);
                if (files_.isProgram(inside + suffix())) {
                    found.executable = inside;
                    found.engineInGameFolder = true;
                    return found;
                }
            }
        }
        found.gameFolder = folder;
        found.executable = engineElsewhere(game);
        return found;
    }

  private:
    // The tables and constants here use '/', so "games/quake" becomes "games\quake" where the
    // separator is a backslash. Converting the whole path also gives candidates one spelling,
    // which the duplicate check in gameFolder() relies on.
    std::string join(const std::string& folder, const std::string& relative) const {
        std::string path = JoinPath(folder, relative, separator_);
        std::replace(path.begin(), path.end(), '/', separator_);
        return path;
    }
    std::string suffix() const { return separator_ == '\\' ? ".exe" : ""; }

    // Without a home folder there are no roots; joining onto an empty one would not name a place
    // under any home.
    std::vector<std::string> steamRoots() const {
        if (places_.home.empty()) {
            return {};
        }
        return {join(places_.home, ".steam/steam"), join(places_.home, ".local/share/Steam"),
                join(places_.home, ".var/app/com.valvesoftware.Steam/.local/share/Steam")};
    }

    // Every root's libraries, read once for both games. A library named from no root would be
    // looked for wherever the program happens to be.
    const std::vector<std::string>& steamLibraries() {
        if (libraries_) {
            return *libraries_;
        }
        // Set before the loop, so that a search which finds no libraries also counts as done and
        // the files are not read again for the second game.
        libraries_.emplace();
        for (const std::string& root : steamRoots()) {
            for (std::string& library : librariesOf(root)) {
                if (IsFullPath(library, separator_)) {
                    libraries_->push_back(std::move(library));
                }
            }
        }
        return *libraries_;
    }

    std::vector<std::string> librariesOf(const std::string& root) const {
        const auto bytes =
            ReadAtMost(files_, join(root, "steamapps/libraryfolders.vdf"), kMostVdfBytes);
        // A list that cannot be read, or is over the limit, counts as naming no libraries; the
        // roots themselves are still tried.
        return bytes ? SteamLibraryPaths(*bytes) : std::vector<std::string>{};
    }

    std::vector<std::string> candidates(const GamePlaces& game) {
        std::vector<std::string> folders;
        const std::string common = std::string("steamapps/common/") + game.steamFolder;
        for (const std::string& root : steamRoots()) {
            folders.push_back(join(root, common));
        }
        for (const std::string& library : steamLibraries()) {
            folders.push_back(join(library, common));
        }
        if (!places_.home.empty()) {
            folders.push_back(join(places_.home, std::string("GOG Games/") + game.gogFolder));
            for (const char* folder : game.home) {
                folders.push_back(join(places_.home, folder));
            }
        }
        return folders;
    }

    // Returns the first candidate whose base folder has pak0.pak and accepts new files. A copy in
    // a read-only place is passed over and the search goes on, so a later writable one can still
    // be taken. Empty means that none qualified.
    std::string gameFolder(const GamePlaces& game) {
        std::vector<std::string> looked;
        for (const std::string& folder : candidates(game)) {
            // A library list names its own root too.
            if (std::find(looked.begin(), looked.end(), folder) != looked.end()) {
                continue;
            }
            looked.push_back(folder);
            const std::string base = join(folder, game.base);
            if (files_.fileExists(join(base, "pak0.pak")) && files_.canCreateFilesIn(base)) {
                return folder;
            }
        }
        return {};
    }

    // The engine's rank outweighs the folder's: with vkquake in the first program folder and
    // quakespasm in the second, quakespasm is returned, because every folder is tried for one
    // engine before the next engine is considered.
    std::string engineElsewhere(const GamePlaces& game) const {
        for (const char* engine : game.engines) {
            for (const std::string& folder : places_.programFolders) {
                const std::string path = join(folder, engine);
                if (files_.isProgram(path + suffix())) {
                    return path;
                }
            }
        }
        return {};
    }

    // Held by reference, so both must outlive the Finder; the library list lasts for one FindGames
    // call, and a new search reads the files afresh.
    const SearchPlaces& places_;
    const FileSystem& files_;
    const char separator_;
    std::optional<std::vector<std::string>> libraries_;
};

}  // namespace

FoundGames FindGames(const SearchPlaces& places, const FileSystem& files) {
    Finder finder(places, files);
    FoundGames found;
    found.quake = finder.find(kQuake);
    found.quake2 = finder.find(kQuake2);
    return found;
}

}  // namespace fd
