#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/services/FileSystem.h"

namespace fd {

// The words of a line, split at blanks and tabs.
std::vector<std::string_view> LineWords(std::string_view line);

// One message for the lines of a file that were skipped (numbered from 1), saying what a line
// holds: "<path>: lines 3, 7 and 9 were skipped; a line holds <form>." At most ten numbers are
// named; the rest are counted. Empty when no line was skipped.
std::string SkippedLinesMessage(const std::string& path, const std::vector<size_t>& lines,
                                const std::string& form);

// A list file larger than this is not read: it holds no list a player keeps, and reading it
// would stall the window.
constexpr uint64_t kLargestServerFile = 1024 * 1024;

// The lines of a server list file, read whole and split by the shared line reader, or why not
// in failure: "Could not read <path>: <reason>.".
struct ServerFileLines {
    std::optional<std::vector<std::string>> lines;
    std::string failure;
};
ServerFileLines ReadServerFileLines(const FileSystem& files, const std::string& path);

}  // namespace fd
