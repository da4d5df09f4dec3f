#pragma once

#include <string>

#include "core/services/FileSystem.h"

namespace fd {

// Replaces a file through a temporary file in the same folder, flushed to disk before the
// rename, so readers see the old file or the new one and never a part. On failure the old file
// stays as it was and the temporary file is removed. A file the user could not write is not
// replaced; a symbolic link is written through to the file it finally names, the temporary
// beside that file, only when the link is the player's own. The temporary is the owner's alone
// until it holds its bytes; then new files get the usual mode (0666 less the umask) and a
// replaced file keeps its mode, tightened to the owner's part when the options ask for it.
// Temporaries that killed writes of the same file left behind go with the next write.
WriteResult WriteFileSafely(const std::string& path, const std::string& bytes,
                            const WriteOptions& options = {});

}  // namespace fd
