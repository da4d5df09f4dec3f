#pragma once

#include <string>
#include <vector>

#include "core/services/FileSystem.h"
#include "servers/HostPort.h"
#include "servers/ServerRow.h"

namespace fd {

// "1 host:port" or "2 host:port", IPv6 as "[addr]:port"; no port means the game's default.
struct Favourite {
    ServerGame game = ServerGame::Quake;
    HostPort address;  // its port filled in
    // Host names compare ignoring letter case; IPv6 addresses in their one written form.
    bool operator==(const Favourite& other) const;
};

// "1 host:port".
std::string FavouriteLine(const Favourite& favourite);

// FAVOURITES.DEF in the program's folder, written at once, safely, on each add or remove. The
// lines it could not read are written back as they were, so a typo stays for the player to
// mend; a file that exists but cannot be read is never written over.
class Favourites {
  public:
    static Favourites Read(const FileSystem& files, const std::string& basedir);

    const std::vector<Favourite>& entries() const { return entries_; }
    // Empty when every line was understood.
    const std::string& message() const { return message_; }
    bool contains(const Favourite& favourite) const;

    // Adds the favourite at the end and writes the file; a favourite already there changes
    // nothing and writes nothing. The list changes only when the write succeeds.
    WriteResult add(FileSystem& files, const Favourite& favourite);
    // Removes every line naming the favourite and writes the file.
    WriteResult remove(FileSystem& files, const Favourite& favourite);

    const std::string& path() const { return path_; }

  private:
    WriteResult write(FileSystem& files, std::vector<std::string> lines);
    void parse();

    std::string path_;
    bool readable_ = true;
    std::vector<std::string> lines_;  // as in the file
    std::vector<Favourite> entries_;
    std::string message_;
};

}  // namespace fd
