#pragma once

#include <string>

namespace fd {

// Whether this process's user may create files in the folder, as its access list decides.
bool MayCreateFilesIn(const std::wstring& folder);

}  // namespace fd
