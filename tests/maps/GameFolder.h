/*
 * Writes real files into a temporary folder and reads them back through a map catalogue, so a test
 * can lay out files and expect an exact list of entries. The comparison and the printer below let
 * gtest compare such lists and show them.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "maps/MapCatalogue.h"
#include "platform/posix/PosixFileSystem.h"
#include "support/GameFiles.h"
#include "support/TempFolder.h"

namespace fd::test {

// A game folder of real files and a catalogue to read it with.
class GameFolderTest : public testing::Test {
  protected:
    void put(const std::string& relative, const std::string& bytes) {
        std::filesystem::create_directories(std::filesystem::path(game.at(relative)).parent_path());
        PutFile(game.at(relative), bytes);
    }
    std::vector<MapEntry> read(Game which, const std::string& mod = "") {
        return catalogue.read(files, game.path() + "/", which, mod);
    }

    TempFolder game;
    PosixFileSystem files;
    MapCatalogue catalogue;
};

}  // namespace fd::test

namespace fd {

// Stands in fd, beside MapEntry, so that argument-dependent lookup finds it from inside
// std::vector and gtest.
inline bool operator==(const MapEntry& a, const MapEntry& b) {
    return a.name == b.name && a.title == b.title && a.source == b.source;
}

inline void PrintTo(const MapEntry& map, std::ostream* out) {
    *out << "{" << map.name << ", " << map.title << ", " << map.source << "}";
}

}  // namespace fd
