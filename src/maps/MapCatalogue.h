#pragma once

#include <atomic>
#include <map>
#include <string>
#include <vector>

#include "core/services/FileSystem.h"

namespace fd {

enum class Game { Quake, Quake2 };

// A map the game can start: its name for "map", its title, and the file it lives in, relative
// to the game folder (the loose file or the pack that holds it).
struct MapEntry {
    std::string name;
    std::string title;
    std::string source;
};

// Where to look: the game folder (ending with the separator), which game's base folder and
// packs, and a modification's folder below it, or "" for none.
struct MapFolders {
    std::string gameFolder;
    Game game = Game::Quake;
    std::string mod;
};

// The maps of a game's base folder and of a modification, each name once, as the game finds
// them; a name the start-up script could not pass to the game is left out. What each pack and map
// says is kept while the file's size and time stay the same, so asking again reads only what
// changed.
class MapCatalogue {
  public:
    // A read stops before its next file once stop holds true: the program is ending.
    explicit MapCatalogue(const std::atomic<bool>* stop = nullptr) : stop_(stop) {}

    // gameFolder ends with the separator; mod is a folder below it, or "" for none.
    std::vector<MapEntry> read(const FileSystem& files, const std::string& gameFolder, Game game,
                               const std::string& mod);
    std::vector<MapEntry> read(const FileSystem& files, const MapFolders& folders) {
        return read(files, folders.gameFolder, folders.game, folders.mod);
    }

  private:
    struct FoundMap {
        std::string name;
        std::string title;
    };
    struct Known {
        FileStamp stamp;
        std::vector<FoundMap> maps;
    };
    // What was read of one folder's packs and maps, by file name below the game folder.
    using Folder = std::map<std::string, Known>;

    // The folder's maps in the order the game searches them, read or recalled.
    void readFolder(const FileSystem& files, const std::string& gameFolder,
                    const std::string& folder, Game game, std::vector<MapEntry>& out);
    const std::vector<FoundMap>* recall(const FileSystem& files, const std::string& gameFolder,
                                        const std::string& source, bool pack, Folder& known,
                                        Folder& seen);

    const std::atomic<bool>* stop_;
    // By the folder's whole path, so another game folder never recalls this one's files.
    std::map<std::string, Folder> folders_;
};

}  // namespace fd
