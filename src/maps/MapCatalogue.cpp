/*
 * Lists the maps a game can start, from packs and loose map files, in the modification's folder
 * and then in the base folder. read() gathers both folders in search order and keeps the first
 * entry of each name. For each folder, readFolder() collects the sources, and recall() either
 * reuses what an earlier pass learned of a file or reads it anew. That memory lives in folders_
 * and is replaced after each pass by what the pass saw, so files that have vanished drop out of
 * it.
 */
#include "maps/MapCatalogue.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "core/ConsoleWord.h"
#include "core/TextHelpers.h"
#include "maps/ByteSource.h"
#include "maps/MapTitle.h"
#include "maps/PackDirectory.h"

namespace fd {

namespace {

// Quake II loads every one of these that exists; Quake stops at the first missing number.
constexpr int kQuake2Packs = 10;
const char* const kMapsPrefix = "maps/";
const char* const kMapExtension = ".bsp";

std::string Upper(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

std::string PackName(int number) {
    return "pak" + std::to_string(number) + ".pak";
}

// A name with a line break or a tab could not be typed into "Start with map", nor printed as
// one line of a listing; one the start-up script cannot pass to the game as one word would be
// refused by Run.
bool Offered(const std::string& name) {
    const bool control = std::any_of(name.begin(), name.end(), [](char c) {
        return static_cast<unsigned char>(c) < ' ' || c == '\x7f';
    });
    return !control && AsConsoleWord(name).holds.empty();
}

// "maps/e1m1.bsp" gives "e1m1"; only maps directly in the maps folder count, as loose ones do.
std::optional<std::string> MapNameInPack(const std::string& path) {
    const std::string prefix = kMapsPrefix;
    const std::string extension = kMapExtension;
    // The path must be longer than prefix and extension together, so the two cannot overlap and
    // the name has at least one character: "maps/.bsp" has 9 characters, 5 + 4 is 9, and it is
    // refused. A non-zero compare means a difference, and case counts.
    if (path.size() <= prefix.size() + extension.size() || path.compare(0, prefix.size(), prefix) ||
        path.compare(path.size() - extension.size(), extension.size(), extension)) {
        return std::nullopt;
    }
    std::string name = path.substr(prefix.size(), path.size() - prefix.size() - extension.size());
    if (name.find('/') != std::string::npos) {
        return std::nullopt;
    }
    return name;
}

std::vector<std::pair<std::string, std::string>> PackMaps(const ByteSource& pack) {
    std::vector<std::pair<std::string, std::string>> maps;
    const auto directory = ReadPackDirectory(pack);
    if (!directory) {
        // A pack without a readable directory gives an empty list, which recall() remembers like
        // any other, so it is not parsed again until its stamp changes.
        return maps;
    }
    TitleBudget titles(kPackTitleBytes);
    for (const PackEntry& entry : *directory) {
        if (auto name = MapNameInPack(entry.name)) {
            maps.emplace_back(std::move(*name),
                              ReadMapTitle(pack, entry.offset, entry.length, titles).value_or(""));
        }
    }
    return maps;
}

// The packs the game loads from a folder, the highest number first, as it searches them.
std::vector<std::string> PacksOf(const FileSystem& files, const std::string& folder, Game game) {
    std::vector<std::string> packs;
    // Quake II tries the numbers 0 to 9 and skips gaps; for Quake the loop has no bound of its own
    // and ends at the break. With pak0, pak1 and pak3 present, Quake II gets pak3, pak1, pak0, and
    // Quake gets pak1, pak0.
    for (int number = 0; game == Game::Quake2 ? number < kQuake2Packs : true; ++number) {
        const std::string name = PackName(number);
        if (files.fileExists(folder + name)) {
            packs.insert(packs.begin(), name);
        } else if (game == Game::Quake) {
            break;
        }
    }
    return packs;
}

}  // namespace

// Files the source's maps in seen, moved over from known when the stamp is unchanged and read now
// otherwise. The pointer returned leads into seen, so it is good only as long as that map is. Null
// means the file could not be opened; such a file is not remembered.
const std::vector<MapCatalogue::FoundMap>* MapCatalogue::recall(const FileSystem& files,
                                                                const std::string& gameFolder,
                                                                const std::string& source,
                                                                bool pack, Folder& known,
                                                                Folder& seen) {
    const auto file = files.openForReading(gameFolder + source);
    if (!file) {
        return nullptr;
    }
    const FileStamp stamp = file->stamp();
    const auto old = known.find(source);
    if (old != known.end() && old->second.stamp == stamp) {
        return &(seen[source] = std::move(old->second)).maps;
    }
    Known fresh{stamp, {}};
    const FileBytes bytes(*file);
    if (pack) {
        for (auto& [name, title] : PackMaps(bytes)) {
            fresh.maps.push_back({std::move(name), std::move(title)});
        }
    } else {
        // The extension is cut off by its length, not by comparing it, so a file listed as
        // E1M1.BSP gives E1M1.
        const std::string name = FilePart(source, files.separator());
        TitleBudget title(kWorldBytes);
        fresh.maps.push_back({name.substr(0, name.size() - std::string(kMapExtension).size()),
                              ReadMapTitle(bytes, 0, stamp.size, title).value_or("")});
    }
    return &(seen[source] = std::move(fresh)).maps;
}

void MapCatalogue::readFolder(const FileSystem& files, const std::string& gameFolder,
                              const std::string& folder, Game game, std::vector<MapEntry>& out) {
    const char separator = files.separator();
    const std::string base = folder + separator;
    const std::string maps = base + "maps" + separator;
    Folder& known = folders_[gameFolder + base];
    Folder seen;
    std::vector<std::pair<std::string, bool>> sources;
    // Packs go in before loose maps, so of a name found in both, read() keeps the pack's entry.
    for (const std::string& pack : PacksOf(files, gameFolder + base, game)) {
        sources.emplace_back(base + pack, true);
    }
    for (const std::string& name : files.listFiles(gameFolder + maps + "*" + kMapExtension)) {
        sources.emplace_back(maps + name, false);
    }
    for (const auto& [source, pack] : sources) {
        if (stop_ != nullptr && *stop_) {
            break;
        }
        if (const auto* found = recall(files, gameFolder, source, pack, known, seen)) {
            for (const FoundMap& map : *found) {
                if (Offered(map.name)) {
                    out.push_back({map.name, map.title, source});
                }
            }
        }
    }
    // After a stop, seen holds only the files reached, so the others are read afresh next time.
    known = std::move(seen);
}

std::vector<MapEntry> MapCatalogue::read(const FileSystem& files, const std::string& gameFolder,
                                         Game game, const std::string& mod) {
    std::vector<MapEntry> all;
    // The modification's maps go in first, so its version of a map hides the base game's.
    if (!mod.empty()) {
        readFolder(files, gameFolder, mod, game, all);
    }
    readFolder(files, gameFolder, game == Game::Quake2 ? "baseq2" : "id1", game, all);
    // The first of a name is the one the game finds.
    std::set<std::string> names;
    std::vector<MapEntry> found;
    for (MapEntry& map : all) {
        // Only the key is folded: where file names ignore case, E1M1 and e1m1 count as one map,
        // and the entry kept retains its own spelling.
        const std::string key = files.ignoresCase() ? Upper(map.name) : map.name;
        if (names.insert(key).second) {
            found.push_back(std::move(map));
        }
    }
    return found;
}

}  // namespace fd
