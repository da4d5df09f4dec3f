#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fd {

// The words of a line, split at blanks and tabs.
std::vector<std::string_view> LineWords(std::string_view line);

// One message for the lines of a file that were skipped (numbered from 1), saying what a line
// holds: "<path>: lines 3, 7 and 9 were skipped; a line holds <form>." At most ten numbers are
// named; the rest are counted. Empty when no line was skipped.
std::string SkippedLinesMessage(const std::string& path, const std::vector<size_t>& lines,
                                const std::string& form);

// "Could not read <path>."
std::string UnreadableFileMessage(const std::string& path);

}  // namespace fd
