/*
 * Creates a uniquely named folder, then on destruction gives the owner full rights throughout the
 * tree before deleting it.
 */
#include "support/TempFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

namespace fd::test {

TempFolder::TempFolder() {
    std::string name = "/tmp/fragdeck-test-XXXXXX";
    if (::mkdtemp(name.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    path_ = std::filesystem::canonical(name).string();
}

// Folders a test made read-only are opened up again first, so that everything goes.
TempFolder::~TempFolder() {
    namespace fs = std::filesystem;
    // Errors go into this code because a destructor must not throw.
    std::error_code ignored;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    for (auto it = fs::recursive_directory_iterator(path_, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored)) {
        // The iterator hands out a folder before entering it, so its rights are added in time.
        // Links are skipped, as permissions would change their target.
        if (it->is_directory(ignored) && !it->is_symlink(ignored)) {
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        }
    }
    fs::remove_all(path_, ignored);
}

std::vector<std::string> TempFolder::entries(const std::string& relative) const {
    return SortedEntries(relative.empty() ? path_ : at(relative));
}

}  // namespace fd::test
