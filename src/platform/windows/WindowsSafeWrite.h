#pragma once

#include <string>

#include "core/services/FileSystem.h"

namespace fd {

// Replaces a file through a temporary file in the same folder, moved over the old one, so
// readers see the old file or the new one and never a part; on failure the old file stays
// and the temporary file is removed. A read-only file is not replaced, as writing it in place
// would fail. Owner-only files get a protected access list for the current user alone.
WriteResult ReplaceFileSafely(const std::string& path, const std::string& bytes,
                              const WriteOptions& options = {});

}  // namespace fd
