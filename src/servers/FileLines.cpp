/*
 * Reads a server list file, splits its lines into words and reports the lines that could not be
 * used. A caller takes the lines from ReadServerFileLines, judges each by its LineWords and passes
 * the numbers of the bad ones to SkippedLinesMessage.
 */
#include "servers/FileLines.h"

#include <algorithm>

namespace fd {

namespace {

constexpr size_t kNamedLines = 10;

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

std::vector<std::string_view> LineWords(std::string_view line) {
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && isBlank(line[at])) {
            ++at;
        }
        const size_t start = at;
        while (at < line.size() && !isBlank(line[at])) {
            ++at;
        }
        // Blanks at the end of the line leave a last round without a word.
        if (at > start) {
            words.push_back(line.substr(start, at - start));
        }
    }
    return words;
}

std::string SkippedLinesMessage(const std::string& path, const std::vector<size_t>& lines,
                                const std::string& form) {
    if (lines.empty()) {
        return {};
    }
    const size_t named = std::min(lines.size(), kNamedLines);
    const size_t more = lines.size() - named;
    std::string list;
    for (size_t i = 0; i < named; ++i) {
        if (i > 0) {
            // The "and" comes before the last number only if no count follows: twelve lines give
            // ten numbers parted by commas, then " and 2 more".
            list += (i + 1 == named && more == 0) ? " and " : ", ";
        }
        list += std::to_string(lines[i]);
    }
    if (more > 0) {
        list += " and " + std::to_string(more) + " more";
    }
    const bool one = lines.size() == 1;
    return ShownPath(path) + ": " + (one ? "line " : "lines ") + list + (one ? " was" : " were") +
           " skipped; a line holds " + form + ".";
}

ServerFileLines ReadServerFileLines(const FileSystem& files, const std::string& path) {
    ServerFileLines reading;
    if (const auto bytes = ReadAtMost(files, path, kLargestServerFile)) {
        reading.lines = SplitLines(*bytes);
        return reading;
    }
    std::string reason = files.readFailure(path);
    // No failure reported by the file system is taken to mean that the size limit stopped the
    // read.
    if (reason.empty()) {
        reason = "it is larger than 1 MiB";
    }
    reading.failure = "Could not read " + ShownPath(path) + ": " + reason + ".";
    return reading;
}

}  // namespace fd
