/*
 * Path arithmetic for a folder list, where the disk is read only by the functions that take the
 * file system. CleanFolder gives every path one spelling, so folders can be compared as plain
 * strings; ParentFolder builds on it, and NearestFolder and FolderChain climb with ParentFolder
 * until a folder is its own parent. FolderEntries puts the chain in front of what SubFolders
 * reads. No state is kept between calls.
 */
#include "ui/FolderList.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "core/TextHelpers.h"

namespace fd {

namespace {

// A root is a path whose first separator is its last character.
bool IsRoot(const std::string& folder, char separator) {
    // The test for empty must come first: for an empty path both the failed find and size() - 1
    // are npos and would compare equal. "C:\" has its first separator at index 2 of 3 characters,
    // so it is a root; "C:\id1\" is not.
    return !folder.empty() && folder.find(separator) == folder.size() - 1;
}

// Letter case aside first, so Maps and maps stand together; then by their bytes.
bool ByName(const std::string& a, const std::string& b) {
    // The parameter is unsigned char because tolower is undefined for the negative values a plain
    // char can hold.
    const auto lower = [](unsigned char c) { return std::tolower(c); };
    const bool less =
        std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                     [&](char x, char y) { return lower(x) < lower(y); });
    // Only names that are equal apart from letter case reach the byte comparison, which gives them
    // a fixed order: Maps before maps.
    if (less || !EqualsIgnoreCase(a, b)) {
        return less;
    }
    return a < b;
}

}  // namespace

std::string CleanFolder(const std::string& folder, char separator) {
    std::string clean = folder;
    // "C:\\" with a doubled separator loses one and stops at "C:\", because that is a root; the
    // size test keeps at least one character.
    while (clean.size() > 1 && clean.back() == separator && !IsRoot(clean, separator)) {
        clean.pop_back();
    }
    return clean;
}

std::string ParentFolder(const std::string& folder, char separator) {
    const std::string clean = CleanFolder(folder, separator);
    if (IsRoot(clean, separator)) {
        return clean;
    }
    // A bare name has no folder part and so counts as its own parent, which is what ends the
    // climbing loops.
    const std::string dir = DirPart(clean, separator);
    return dir.empty() ? clean : CleanFolder(dir, separator);
}

std::string NearestFolder(const std::string& folder, const FileSystem& files) {
    std::string candidate = CleanFolder(folder, files.separator());
    while (!files.directoryExists(candidate)) {
        const std::string parent = ParentFolder(candidate, files.separator());
        // The top was reached without finding an existing folder, so the caller gets its own
        // folder back, cleaned, and not the root.
        if (parent == candidate) {
            return CleanFolder(folder, files.separator());
        }
        candidate = parent;
    }
    return candidate;
}

std::vector<std::string> FolderEntries(const std::string& folder, const FileSystem& files) {
    std::vector<std::string> entries = FolderChain(folder, files.separator());
    std::vector<std::string> children = SubFolders(folder, files);
    entries.insert(entries.end(), std::make_move_iterator(children.begin()),
                   std::make_move_iterator(children.end()));
    return entries;
}

std::vector<std::string> FolderChain(const std::string& folder, char separator) {
    const std::string open = CleanFolder(folder, separator);
    std::vector<std::string> chain{open};
    for (std::string f = open; ParentFolder(f, separator) != f;) {
        f = ParentFolder(f, separator);
        chain.push_back(f);
    }
    // The climb collected the folders from the open one upwards; the list needs the root first.
    std::reverse(chain.begin(), chain.end());
    return chain;
}

std::vector<std::string> SubFolders(const std::string& folder, const FileSystem& files) {
    const char sep = files.separator();
    const std::string open = CleanFolder(folder, sep);
    std::vector<std::string> children = files.listDirectories(open);
    std::sort(children.begin(), children.end(), ByName);
    // A folder name with a line break is never offered: no line of a file could hold it.
    children.erase(std::remove_if(children.begin(), children.end(), HoldsLineBreak),
                   children.end());
    for (std::string& child : children) {
        child = JoinPath(open, child, sep);
    }
    return children;
}

std::string DriveOf(const std::string& path, const FileSystem& files) {
    std::string best;
    // The longest matching root wins: with drives "/" and "/mnt/usb", a path below the second
    // belongs to it although "/" holds it too. The second test adds a separator so that "C:" also
    // matches the root "C:\". The result is the drive as the system spells it, not the cleaned
    // root.
    for (const std::string& drive : files.drives()) {
        const std::string root = CleanFolder(drive, files.separator());
        const bool holds = StartsWithPath(files, path, root) ||
                           StartsWithPath(files, path + files.separator(), root);
        if (holds && root.size() > best.size()) {
            best = drive;
        }
    }
    return best;
}

}  // namespace fd
