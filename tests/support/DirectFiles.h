#pragma once

#include <string>
#include <vector>

namespace fd::test {

// Writes or reads a file directly, bypassing the code under test; a missing file reads "".
void PutFile(const std::string& path, const std::string& bytes);
std::string ReadWhole(const std::string& path);

// Every entry name in a folder, hidden ones included, sorted.
std::vector<std::string> SortedEntries(const std::string& folder);

}  // namespace fd::test
