#include "WindowsTempFolder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace fd::test {

WindowsTempFolder::WindowsTempFolder() {
    std::random_device random;
    const std::filesystem::path base =
        std::filesystem::canonical(std::filesystem::temp_directory_path());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path folder = base / ("fragdeck-test-" + std::to_string(random()));
        if (std::filesystem::create_directory(folder)) {
            path_ = folder.string();
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

// Read-only files, which the tests make, would stay behind.
WindowsTempFolder::~WindowsTempFolder() {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add, ignored);
    }
    std::filesystem::remove_all(path_, ignored);
}

std::string WindowsTempFolder::at(std::string relative) const {
    std::replace(relative.begin(), relative.end(), '/', '\\');
    return path_ + "\\" + relative;
}

std::vector<std::string> WindowsTempFolder::entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

void PutFile(const std::string& path, const std::string& bytes) {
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

}  // namespace fd::test
