/*
 * Gives tests plain access to the real disk, so they can prepare files and inspect results
 * independently of the program's own file code.
 */
#include "support/DirectFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fd::test {

void PutFile(const std::string& path, const std::string& bytes) {
    // Binary mode keeps line ends as given, and trunc drops earlier content.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> SortedEntries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // directory_iterator promises no order, so sorting makes results comparable.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace fd::test
