#pragma once

#include <string>
#include <vector>

namespace fd::test {

// A fresh folder under /tmp, removed with everything in it at the end of the test.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Without a trailing slash, symbolic links resolved, so it compares with getcwd().
    const std::string& path() const { return path_; }
    std::string at(const std::string& relative) const { return path_ + "/" + relative; }
    // Every entry name in a folder below this one (or itself), hidden ones included, sorted.
    std::vector<std::string> entries(const std::string& relative = "") const;

  private:
    std::string path_;
};

// Writes a file directly, bypassing the code under test.
void PutFile(const std::string& path, const std::string& bytes);

}  // namespace fd::test
