// Writes the engine fixtures' game files into a folder at build time, and checks that the
// compiled progs carries the system definitions' CRC both engines insist on.
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "data/GameFiles.h"

namespace {

constexpr int kProgsVersion = 6;
constexpr int kQuakeProgsCrc = 5927;

bool write(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    out.flush();
    if (!out) {
        std::cerr << "make_game_data: cannot write " << path << "\n";
    }
    return static_cast<bool>(out);
}

int32_t littleLong(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) {
        value |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    }
    return static_cast<int32_t>(value);
}

bool checkProgs(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 8 || littleLong(bytes, 0) != kProgsVersion ||
        littleLong(bytes, 4) != kQuakeProgsCrc) {
        std::cerr << "make_game_data: " << path << " is not a version " << kProgsVersion
                  << " progs with CRC " << kQuakeProgsCrc
                  << ": the system globals and fields in defs.qc must match the engines'\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_game_data FOLDER PROGS.DAT\n";
        return 2;
    }
    namespace files = fd::test::gamefiles;
    // Nothing is written for a bad progs, so the next build runs this again.
    if (!checkProgs(argv[2])) {
        return 1;
    }
    const std::string folder = argv[1];
    const bool written = write(folder + "/box.bsp", files::BoxMap()) &&
                         write(folder + "/gfx.wad", files::EmptyWad()) &&
                         write(folder + "/pop.lmp", files::RegisteredMarker()) &&
                         write(folder + "/player.mdl", files::TinyModel());
    return written ? 0 : 1;
}
