#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/DirectFiles.h"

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

// Puts the process's current directory back when it goes: launches and start-ups change it.
// Declare it after the TempFolder it may point into, so it is restored first.
class KeepCurrentDirectory {
  public:
    KeepCurrentDirectory() : path_(std::filesystem::current_path()) {}
    ~KeepCurrentDirectory() { std::filesystem::current_path(path_); }
    KeepCurrentDirectory(const KeepCurrentDirectory&) = delete;
    KeepCurrentDirectory& operator=(const KeepCurrentDirectory&) = delete;

  private:
    std::filesystem::path path_;
};

}  // namespace fd::test
