#pragma once

#include <string>
#include <vector>

#include "core/services/FileSystem.h"

namespace fd {

// A folder's path without trailing separators; a root (C:\ or /) keeps its one.
std::string CleanFolder(const std::string& folder, char separator);

// The folder that holds a folder; the root is its own.
std::string ParentFolder(const std::string& folder, char separator);

// The folder itself when it exists, else the nearest one above it that does; the folder
// itself when none does.
std::string NearestFolder(const std::string& folder, const FileSystem& files);

// What the folder list shows for an open folder, each a full path: the folders from the root
// down to it (its chain), then its sub-folders by name.
std::vector<std::string> FolderEntries(const std::string& folder, const FileSystem& files);
std::vector<std::string> FolderChain(const std::string& folder, char separator);
// The sub-folders alone, as full paths by name; reads the folder, which may take long.
std::vector<std::string> SubFolders(const std::string& folder, const FileSystem& files);

// The drive that holds a path; empty when none of the system's drives does.
std::string DriveOf(const std::string& path, const FileSystem& files);

}  // namespace fd
