#pragma once

#include <memory>
#include <string>

#include "core/services/FileSystem.h"

namespace fd {

// An ordinary file open for reading parts of it; nothing for a folder, a device or a pipe.
std::unique_ptr<FileReader> OpenWindowsFileReader(const std::string& path);

}  // namespace fd
