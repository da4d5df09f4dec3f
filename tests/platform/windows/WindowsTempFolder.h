#pragma once

#include <string>
#include <vector>

#include "support/DirectFiles.h"

namespace fd::test {

// A fresh folder in the system's temporary folder, removed with everything in it at the end
// of the test. Its path has the system's own form: drive, backslashes, long names.
class WindowsTempFolder {
  public:
    WindowsTempFolder();
    ~WindowsTempFolder();
    WindowsTempFolder(const WindowsTempFolder&) = delete;
    WindowsTempFolder& operator=(const WindowsTempFolder&) = delete;

    const std::string& path() const { return path_; }
    // '/' in the relative part becomes a backslash.
    std::string at(std::string relative) const;

    // Every entry name in the folder, sorted.
    std::vector<std::string> entries() const;

  private:
    std::string path_;
};

}  // namespace fd::test
