#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/services/BackgroundWork.h"
#include "core/services/FileSystem.h"
#include "maps/MapCatalogue.h"
#include "servers/ServerRow.h"

namespace fd {

// Reads the maps of a game folder's base game and a modification away from the window's
// thread and hands them to done on it.
using ReadMaps =
    std::function<void(MapFolders folders, std::function<void(std::vector<MapEntry>)> done)>;

// Whether what a server plays is on this machine: its modification's folder in the game's
// folder and its map in the catalogue of that modification or the base game, names compared
// ignoring letter case. What it needs is read in the background, once a folder, and asked again
// only when the folders change.
class InstalledContent {
  public:
    enum class State { Unknown, Installed, Missing };
    struct Verdict {
        State state = State::Unknown;
        // What is missing, for the row's tool tip: "The map xyz is not in id1 or arena."
        std::string missing;
        // The map's title, when the catalogue knows the map.
        std::string title;
    };

    InstalledContent(const FileSystem& files, BackgroundWork& work, ReadMaps readMaps);
    InstalledContent(const InstalledContent&) = delete;
    InstalledContent& operator=(const InstalledContent&) = delete;

    // The game folders the settings name now, each ending with the separator; what was known
    // of a folder that changed is forgotten.
    void setGameFolders(const std::string& quake, const std::string& quake2);

    // Unknown while what it needs is still being read (the read starts here) and for a server
    // without a reply or a game.
    Verdict check(const ServerRow& row);
    // Whether a read has ended since the last call, so that verdicts may have changed.
    bool takeChanged();

  private:
    enum class Load { NotAsked, Reading, Read };
    struct Maps {
        Load load = Load::NotAsked;
        std::unordered_map<std::string, std::string> titles;  // by lower-case name
    };
    struct GameContent {
        std::string folder;
        Game game = Game::Quake;
        Load listing = Load::NotAsked;
        std::unordered_map<std::string, std::string> modifications;  // folder names by lower case
        std::unordered_map<std::string, Maps> maps;                  // by lower-case modification
        uint32_t generation = 0;  // a read started for an older folder is dropped
    };
    struct Shared {
        GameContent games[2];
        bool changed = false;
    };

    void readListing(GameContent& content, size_t index);
    void readMaps(GameContent& content, size_t index, const std::string& key,
                  const std::string& folder);
    static Verdict mapVerdict(const GameContent& content, const Maps& maps, const ServerRow& row);

    const FileSystem& files_;
    BackgroundWork& work_;
    ReadMaps readMaps_;
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};

}  // namespace fd
