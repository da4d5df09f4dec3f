/*
 * Makes a folder with a random name for one test and deletes it with its contents when the object
 * goes. Paths are built from the stored folder path with backslashes, so tests can compare them
 * with what Windows reports.
 */
#include "WindowsTempFolder.h"

#include <algorithm>
#include <filesystem>
#include <random>
#include <stdexcept>

namespace fd::test {

WindowsTempFolder::WindowsTempFolder() {
    std::random_device random;
    const std::filesystem::path base =
        std::filesystem::canonical(std::filesystem::temp_directory_path());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path folder = base / ("fragdeck-test-" + std::to_string(random()));
        // Gives false when the name is already taken, so another number is tried; other errors
        // throw. A folder left by an earlier run is thus never shared.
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
        // Adds the write bit and leaves the others alone. Errors are passed over, so one stubborn
        // entry does not stop the rest.
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add, ignored);
    }
    std::filesystem::remove_all(path_, ignored);
}

// Works on its own copy of the argument: "id1/FD.cfg" becomes the folder's path followed by
// \id1\FD.cfg.
std::string WindowsTempFolder::at(std::string relative) const {
    std::replace(relative.begin(), relative.end(), '/', '\\');
    return path_ + "\\" + relative;
}

std::vector<std::string> WindowsTempFolder::entries() const {
    return SortedEntries(path_);
}

}  // namespace fd::test
