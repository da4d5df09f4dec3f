#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/services/FileSystem.h"
#include "servers/HostPort.h"
#include "servers/ServerRow.h"

namespace fd {

// The files of the server list, CR LF lines in the program's folder (Basedir). A missing
// MASTERS.DEF or LAN.DEF means its defaults; only the Servers window writes those, the first
// time it opens. A line that is not understood is skipped, and the reading says which lines in
// one message per file.
constexpr const char* kMastersFile = "MASTERS.DEF";
constexpr const char* kFavouritesFile = "FAVOURITES.DEF";
constexpr const char* kLanFile = "LAN.DEF";

constexpr uint16_t kQuakePort = 26000;
constexpr uint16_t kQuake2Port = 27910;
constexpr uint16_t kDpmasterPort = 27950;
// The default port of a game's servers: 26000 or 27910.
uint16_t DefaultServerPort(ServerGame game);

enum class MasterKind : uint8_t { Dpmaster, Quake2Master };

// "dpmaster <host>:<port> <game name>" or "q2master <host>:<port>".
struct MasterEntry {
    MasterKind kind = MasterKind::Dpmaster;
    HostPort address;
    std::string gameName;  // dpmaster only: the game it lists, "DarkPlaces-Quake"
    bool operator==(const MasterEntry& other) const;
};

// "1 26000": a UDP port a LAN search asks, with the game whose query it gets.
struct LanPort {
    ServerGame game = ServerGame::Quake;
    uint16_t port = 0;
    bool operator==(const LanPort& other) const;
};

template <typename T>
struct ServerFileReading {
    std::vector<T> entries;
    // Empty when every line was understood and the file could be read.
    std::string message;
};

// The three masters the packaged darkplaces-server heartbeats to, each at 27950.
const std::vector<MasterEntry>& DefaultMasters();
// 26000-26004 for Quake and 27910-27914 for Quake II.
const std::vector<LanPort>& DefaultLanPorts();

ServerFileReading<MasterEntry> ReadMastersFile(const FileSystem& files, const std::string& basedir);
ServerFileReading<LanPort> ReadLanFile(const FileSystem& files, const std::string& basedir);

// Writes MASTERS.DEF and LAN.DEF with their defaults where they are missing; an existing file
// is left as it is. Each failure is told as "Could not save <path>: <reason>.".
std::vector<std::string> WriteMissingServerFiles(FileSystem& files, const std::string& basedir);

std::string MastersFileText(const std::vector<MasterEntry>& masters);
std::string LanFileText(const std::vector<LanPort>& ports);

}  // namespace fd
