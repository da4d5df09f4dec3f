/*
 * Tells whether a row's modification and map are installed, reading what that takes on demand.
 * check first has the game folder's directories listed, then the maps of the one modification, and
 * answers Unknown until both are read. Results land in shared_ and raise its changed flag, so the
 * caller looks at takeChanged and then calls check again. setGameFolders starts a changed folder
 * afresh under a new generation, by which results of older reads are told apart and dropped.
 */
#include "serverswindow/InstalledContent.h"

#include "core/GameLocation.h"
#include "servers/QuakeText.h"
#include "ui/ServerGameFolder.h"

namespace fd {

namespace {

// Changes A to Z only and leaves other bytes alone. Stored keys and looked-up names must both pass
// through it, or they would not meet.
std::string lower(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lowered;
}

// Unknown would land on 0 as well; check turns it away before asking for an index.
size_t indexOf(ServerGame game) {
    return game == ServerGame::Quake2 ? 1 : 0;
}

}  // namespace

InstalledContent::InstalledContent(const FileSystem& files, BackgroundWork& work, ReadMaps readMaps)
    : files_(files), work_(work), readMaps_(std::move(readMaps)) {
    // Slot 0 keeps the default Game::Quake. The order must match indexOf and the folders array in
    // setGameFolders.
    shared_->games[1].game = Game::Quake2;
}

void InstalledContent::setGameFolders(const std::string& quake, const std::string& quake2) {
    const std::string* folders[2] = {&quake, &quake2};
    for (size_t i = 0; i < 2; ++i) {
        GameContent& content = shared_->games[i];
        if (content.folder == *folders[i]) {
            continue;
        }
        // The generation and the game are carried over the reset. Were the generation to fall back
        // to 0, a read started at 0 for an older folder would count as current again.
        const uint32_t generation = content.generation + 1;
        const Game game = content.game;
        content = GameContent();
        content.folder = *folders[i];
        content.game = game;
        content.generation = generation;
        shared_->changed = true;
    }
}

void InstalledContent::readListing(GameContent& content, size_t index) {
    // Set before the work starts, so that further checks do not start a second listing.
    content.listing = Load::Reading;
    auto found = std::make_shared<std::vector<std::string>>();
    // The job holds the file system and a copy of the folder, not this, so it does not depend on
    // this object's life. The file system itself must outlive the job.
    const FileSystem& files = files_;
    const std::string folder = content.folder;
    const uint32_t generation = content.generation;
    std::weak_ptr<Shared> weak = shared_;
    work_.run(
        [found, &files, folder] {
            // An empty folder would list the current directory instead.
            if (!folder.empty()) {
                *found = files.listDirectories(folder);
            }
        },
        [found, weak, index, generation] {
            // The object may be gone, or its folder changed, by the time the listing ends; either
            // way the result is dropped.
            const std::shared_ptr<Shared> shared = weak.lock();
            if (!shared || shared->games[index].generation != generation) {
                return;
            }
            GameContent& content = shared->games[index];
            for (const std::string& name : *found) {
                // Of two folders that differ only in letter case, emplace keeps the first.
                content.modifications.emplace(lower(name), name);
            }
            content.listing = Load::Read;
            shared->changed = true;
        });
}

void InstalledContent::readMaps(GameContent& content, size_t index, const std::string& key,
                                const std::string& folder) {
    // The key is empty here, since an empty folder lists no modifications and check has already
    // answered Missing for a named one. Marking the maps as Read without titles makes check answer
    // Missing in the same call.
    if (content.folder.empty()) {
        // No game folder is set: nothing is installed, and nothing is read from wherever the
        // program happens to be.
        content.maps[key].load = Load::Read;
        return;
    }
    content.maps[key].load = Load::Reading;
    const uint32_t generation = content.generation;
    std::weak_ptr<Shared> weak = shared_;
    readMaps_(MapFolders{content.folder, content.game, folder},
              [weak, index, generation, key](std::vector<MapEntry> maps) {
                  const std::shared_ptr<Shared> shared = weak.lock();
                  if (!shared || shared->games[index].generation != generation) {
                      return;
                  }
                  Maps& known = shared->games[index].maps[key];
                  for (MapEntry& map : maps) {
                      known.titles.emplace(lower(map.name), std::move(map.title));
                  }
                  known.load = Load::Read;
                  shared->changed = true;
              });
}

InstalledContent::Verdict InstalledContent::check(const ServerRow& row) {
    const ServerGame game = row.game != ServerGame::Unknown ? row.game : GameOfKind(row.kind);
    if (!row.hasReply || game == ServerGame::Unknown) {
        return {};
    }
    const size_t index = indexOf(game);
    GameContent& content = shared_->games[index];
    if (content.listing == Load::NotAsked) {
        readListing(content, index);
    }
    // Looked at again rather than returning straight after readListing, so a listing that has
    // already ended is used at once.
    if (content.listing != Load::Read) {
        return {};
    }
    const std::string key = lower(row.modification);
    std::string folder;
    if (!key.empty()) {
        const auto found = content.modifications.find(key);
        if (found == content.modifications.end()) {
            return {State::Missing,
                    "The modification " + QuakeTextToUtf8(row.modification) + " is not in " +
                        WithoutTrailingSeparator(content.folder, files_.separator()) + ".",
                    {}};
        }
        folder = found->second;
    }
    // operator[] makes the entry as NotAsked on first use. The key is in lower case, while folder
    // keeps the spelling found on disk; both are empty for the base game.
    if (content.maps[key].load == Load::NotAsked) {
        readMaps(content, index, key, folder);
    }
    const Maps& maps = content.maps[key];
    if (maps.load != Load::Read) {
        return {};
    }
    return mapVerdict(content, maps, row);
}

InstalledContent::Verdict InstalledContent::mapVerdict(const GameContent& content, const Maps& maps,
                                                       const ServerRow& row) {
    const auto found = maps.titles.find(lower(row.map));
    if (found != maps.titles.end()) {
        return {State::Installed, {}, found->second};
    }
    std::string where = content.game == Game::Quake2 ? "baseq2" : "id1";
    if (!row.modification.empty()) {
        where += " or " + QuakeTextToUtf8(row.modification);
    }
    return {
        State::Missing, "The map " + QuakeTextToUtf8(row.map) + " is not in " + where + ".", {}};
}

bool InstalledContent::takeChanged() {
    // Reading the flag clears it, so one true may stand for several reads or a change of folders,
    // and a second caller would miss it.
    const bool changed = shared_->changed;
    shared_->changed = false;
    return changed;
}

}  // namespace fd
