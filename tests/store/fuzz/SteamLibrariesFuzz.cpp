// Feeds arbitrary bytes to the reader of Steam's library list and checks what must hold after
// any file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzChecks.h"
#include "store/SteamLibraries.h"

namespace {

// The list as Steam writes it, a backslash or a quote inside a text escaped.
std::string written(const std::vector<std::string>& paths) {
    std::string vdf = "\"libraryfolders\"\n{\n";
    for (size_t i = 0; i < paths.size(); ++i) {
        std::string escaped;
        for (const char c : paths[i]) {
            if (c == '\\' || c == '"') {
                escaped += '\\';
            }
            escaped += c;
        }
        vdf += "\t\"" + std::to_string(i) + "\"\n\t{\n\t\t\"path\"\t\t\"" + escaped + "\"\n\t}\n";
    }
    return vdf + "}\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> paths = fd::SteamLibraryPaths(bytes);
    fd::fuzz::Require(paths.size() <= fd::kMostLibraries);
    size_t total = 0;
    for (const std::string& path : paths) {
        fd::fuzz::Require(!path.empty());
        total += path.size();
    }
    fd::fuzz::Require(total <= size);
    // What was read, written as Steam writes it, reads back the same.
    fd::fuzz::Require(fd::SteamLibraryPaths(written(paths)) == paths);
    return 0;
}
