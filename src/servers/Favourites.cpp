/*
 * Keeps the favourite servers as the lines of a text file. Read loads the lines, and parse derives
 * the entries and the message from them. add and remove change a copy of the lines, and write
 * stores that copy before taking it over and parsing again, so the entries follow from the lines
 * and are not edited by themselves.
 */
#include "servers/Favourites.h"

#include <algorithm>
#include <optional>

#include "core/TextHelpers.h"
#include "servers/FileLines.h"
#include "servers/ServerFiles.h"

namespace fd {

namespace {

constexpr const char* kFavouritesForm = "\"1 host:port\" or \"2 host:port\"";

std::optional<Favourite> favouriteLine(std::string_view line) {
    const std::vector<std::string_view> words = LineWords(line);
    if (words.size() != 2 || (words[0] != "1" && words[0] != "2")) {
        return std::nullopt;
    }
    const ServerGame game = words[0] == "1" ? ServerGame::Quake : ServerGame::Quake2;
    // The game is settled first because it decides the port of an address written without one.
    const auto address = ParseHostPort(words[1], DefaultServerPort(game));
    if (!address) {
        return std::nullopt;
    }
    return Favourite{game, *address};
}

std::string fileText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        // The last line gets its end too, and each line is written with CR LF whatever ended it in
        // the file read.
        text += line + "\r\n";
    }
    return text;
}

}  // namespace

bool Favourite::operator==(const Favourite& other) const {
    return game == other.game && address == other.address;
}

std::string FavouriteLine(const Favourite& favourite) {
    return std::string(favourite.game == ServerGame::Quake2 ? "2 " : "1 ") +
           FormatHostPort(favourite.address);
}

Favourites Favourites::Read(const FileSystem& files, const std::string& basedir) {
    Favourites favourites;
    favourites.path_ = JoinPath(basedir, kFavouritesFile, files.separator());
    // No file is an empty list, not a failure: readable_ stays true, so a later add may write.
    if (!files.fileExists(favourites.path_)) {
        return favourites;
    }
    ServerFileLines read = ReadServerFileLines(files, favourites.path_);
    if (!read.lines) {
        favourites.readable_ = false;
        favourites.message_ = std::move(read.failure);
        return favourites;
    }
    favourites.lines_ = std::move(*read.lines);
    favourites.parse();
    return favourites;
}

void Favourites::parse() {
    entries_.clear();
    std::vector<size_t> skipped;
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (LineWords(lines_[i]).empty()) {
            // A blank line is neither an entry nor reported, yet it stays in lines_ and is written
            // back.
            continue;
        }
        if (auto favourite = favouriteLine(lines_[i])) {
            entries_.push_back(std::move(*favourite));
        } else {
            skipped.push_back(i + 1);
        }
    }
    message_ = SkippedLinesMessage(path_, skipped, kFavouritesForm);
}

bool Favourites::contains(const Favourite& favourite) const {
    return std::find(entries_.begin(), entries_.end(), favourite) != entries_.end();
}

WriteResult Favourites::write(FileSystem& files, std::vector<std::string> lines) {
    if (!readable_) {
        return WriteResult{false, "the file could not be read, and writing would lose it"};
    }
    // The text is made from the lines before they are moved, and a failed write leaves lines,
    // entries and message as they were.
    WriteResult result = files.writeText(path_, fileText(lines));
    if (result) {
        lines_ = std::move(lines);
        parse();
    }
    return result;
}

WriteResult Favourites::add(FileSystem& files, const Favourite& favourite) {
    if (contains(favourite)) {
        return WriteResult{true, {}};
    }
    std::vector<std::string> lines = lines_;
    lines.push_back(FavouriteLine(favourite));
    return write(files, std::move(lines));
}

WriteResult Favourites::remove(FileSystem& files, const Favourite& favourite) {
    // Removing a favourite that is not listed succeeds without touching the file.
    if (!contains(favourite)) {
        return WriteResult{true, {}};
    }
    std::vector<std::string> lines;
    for (const std::string& line : lines_) {
        // Lines are compared as parsed, not as text, so one without a port goes together with one
        // that spells out the default port.
        const auto parsed = favouriteLine(line);
        if (!parsed || !(*parsed == favourite)) {
            lines.push_back(line);
        }
    }
    return write(files, std::move(lines));
}

}  // namespace fd
