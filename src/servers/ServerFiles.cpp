/*
 * Reads and writes the text files that name master servers and LAN ports. Both readers go through
 * readFile, which hands each line with words on it to a line parser and falls back on built-in
 * defaults when no file can be read. The text builders write the form those parsers take, so the
 * defaults can be put on disk for the player to edit. Saving goes through writeIfMissing, which
 * leaves a file that is already there untouched.
 */
#include "servers/ServerFiles.h"

#include <optional>

#include "core/TextHelpers.h"
#include "servers/FileLines.h"
#include "servers/MasterWire.h"

namespace fd {

namespace {

constexpr const char* kMastersForm = "\"dpmaster host:port game\" or \"q2master host:port\"";
constexpr const char* kLanForm = "\"1 port\" or \"2 port\"";

// The word count is part of the form: three words for dpmaster, two for q2master, so a q2master
// line with a third word gives nullopt. EncodeGetServers is called just to test the game name: a
// name it can make no query for drops the line here, at reading, and not later when the master is
// asked.
std::optional<MasterEntry> masterLine(std::string_view line) {
    const std::vector<std::string_view> words = LineWords(line);
    if (words.size() == 3 && words[0] == "dpmaster" && EncodeGetServers(words[2])) {
        const auto address = ParseHostPort(words[1], 0);
        if (address) {
            return MasterEntry{MasterKind::Dpmaster, *address, std::string(words[2])};
        }
    }
    if (words.size() == 2 && words[0] == "q2master") {
        const auto address = ParseHostPort(words[1], 0);
        if (address) {
            return MasterEntry{MasterKind::Quake2Master, *address, {}};
        }
    }
    return std::nullopt;
}

// The match is exact, so "01" gives nullopt and the line holding it is skipped.
std::optional<ServerGame> gameWord(std::string_view word) {
    if (word == "1") {
        return ServerGame::Quake;
    }
    if (word == "2") {
        return ServerGame::Quake2;
    }
    return std::nullopt;
}

std::optional<LanPort> lanLine(std::string_view line) {
    const std::vector<std::string_view> words = LineWords(line);
    if (words.size() != 2) {
        return std::nullopt;
    }
    const auto game = gameWord(words[0]);
    const auto port = ParsePort(words[1]);
    if (!game || !port) {
        return std::nullopt;
    }
    return LanPort{*game, *port};
}

// No file gives the defaults and no message; an unreadable file gives the defaults and the reason;
// a file that was read gives just its own entries. So an empty file, or one with no understood
// line, yields no entries at all and not the defaults.
template <typename T, typename ReadLine>
ServerFileReading<T> readFile(const FileSystem& files, const std::string& basedir, const char* name,
                              const std::vector<T>& defaults, ReadLine readLine, const char* form) {
    const std::string path = JoinPath(basedir, name, files.separator());
    ServerFileReading<T> reading;
    if (!files.fileExists(path)) {
        reading.entries = defaults;
        return reading;
    }
    const ServerFileLines read = ReadServerFileLines(files, path);
    if (!read.lines) {
        reading.entries = defaults;
        reading.message = read.failure;
        return reading;
    }
    const std::vector<std::string>& lines = *read.lines;
    std::vector<size_t> skipped;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (LineWords(lines[i]).empty()) {
            continue;
        }
        if (auto entry = readLine(lines[i])) {
            reading.entries.push_back(std::move(*entry));
        } else {
            // Lines are numbered from 1 and blank ones count: with "1 26000", a blank line and "3
            // 5", the number told is 3.
            skipped.push_back(i + 1);
        }
    }
    reading.message = SkippedLinesMessage(path, skipped, form);
    return reading;
}

// A nullopt means there is nothing to tell, whether the file was already there or has now been
// saved. Text comes back for a failed save alone.
std::optional<std::string> writeIfMissing(FileSystem& files, const std::string& basedir,
                                          const char* name, const std::string& text) {
    const std::string path = JoinPath(basedir, name, files.separator());
    if (files.fileExists(path)) {
        return std::nullopt;
    }
    const WriteResult result = files.writeText(path, text);
    if (result) {
        return std::nullopt;
    }
    return SaveFailureMessage(path, result.error);
}

// The reverse of gameWord. A game other than Quake2, Unknown included, is written as 1.
char gameDigit(ServerGame game) {
    return game == ServerGame::Quake2 ? '2' : '1';
}

}  // namespace

uint16_t DefaultServerPort(ServerGame game) {
    return game == ServerGame::Quake2 ? kQuake2Port : kQuakePort;
}

bool MasterEntry::operator==(const MasterEntry& other) const {
    return kind == other.kind && address == other.address && gameName == other.gameName;
}

bool LanPort::operator==(const LanPort& other) const {
    return game == other.game && port == other.port;
}

const std::vector<MasterEntry>& DefaultMasters() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const std::vector<MasterEntry> masters = {
        {MasterKind::Dpmaster, {"ghdigital.com", kDpmasterPort}, "DarkPlaces-Quake"},
        {MasterKind::Dpmaster, {"dpmaster.deathmask.net", kDpmasterPort}, "DarkPlaces-Quake"},
        {MasterKind::Dpmaster, {"dpmaster.tchr.no", kDpmasterPort}, "DarkPlaces-Quake"},
    };
    return masters;
}

const std::vector<LanPort>& DefaultLanPorts() {
    static const std::vector<LanPort> ports = [] {
        std::vector<LanPort> list;
        for (uint16_t i = 0; i < 5; ++i) {
            // The sum is an int, and a braced list does not accept narrowing it to uint16_t
            // without the cast.
            list.push_back({ServerGame::Quake, static_cast<uint16_t>(kQuakePort + i)});
        }
        for (uint16_t i = 0; i < 5; ++i) {
            list.push_back({ServerGame::Quake2, static_cast<uint16_t>(kQuake2Port + i)});
        }
        return list;
    }();
    return ports;
}

ServerFileReading<MasterEntry> ReadMastersFile(const FileSystem& files,
                                               const std::string& basedir) {
    return readFile(files, basedir, kMastersFile, DefaultMasters(), masterLine, kMastersForm);
}

ServerFileReading<LanPort> ReadLanFile(const FileSystem& files, const std::string& basedir) {
    return readFile(files, basedir, kLanFile, DefaultLanPorts(), lanLine, kLanForm);
}

std::string MastersFileText(const std::vector<MasterEntry>& masters) {
    std::string text;
    for (const MasterEntry& master : masters) {
        if (master.kind == MasterKind::Dpmaster) {
            text += "dpmaster " + FormatHostPort(master.address) + ' ' + master.gameName;
        } else {
            text += "q2master " + FormatHostPort(master.address);
        }
        text += "\r\n";
    }
    return text;
}

std::string LanFileText(const std::vector<LanPort>& ports) {
    std::string text;
    for (const LanPort& port : ports) {
        // The digit is appended on its own because '2' + ' ' would add two character codes, 50 +
        // 32 = 82, and give the letter R.
        text += gameDigit(port.game);
        text += ' ' + std::to_string(port.port) + "\r\n";
    }
    return text;
}

std::vector<std::string> WriteMissingServerFiles(FileSystem& files, const std::string& basedir) {
    std::vector<std::string> failures;
    // Both files are tried before the loop body runs, so a failure on the first does not stop the
    // second. The loop variable is a copy because the elements of an initializer list are const
    // and could not be moved from.
    for (auto failure :
         {writeIfMissing(files, basedir, kMastersFile, MastersFileText(DefaultMasters())),
          writeIfMissing(files, basedir, kLanFile, LanFileText(DefaultLanPorts()))}) {
        if (failure) {
            failures.push_back(std::move(*failure));
        }
    }
    return failures;
}

}  // namespace fd
