#pragma once

#include <string>

#include "core/services/FileSystem.h"

namespace fd {

// Replaces a file through a temporary file in the same folder, flushed to disk before the
// rename, so readers see the old file or the new one and never a part. On failure the old file
// stays as it was and the temporary file is removed. New files get the usual mode (0666 less
// the umask); a replaced file keeps its mode, tightened to 0600 when the options ask for it.
WriteResult WriteFileSafely(const std::string& path, const std::string& bytes,
                            const WriteOptions& options = {});

}  // namespace fd
