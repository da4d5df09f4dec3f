/*
 * Helpers built on the FileSystem interface and on plain text: splitting bytes into lines, reading
 * a file within limits, and wording paths for messages. The two readers open a FileReader and
 * return nothing on failure, so an empty result means an empty file and not an error.
 * ReadFirstLines finds out how far to read by counting line ends, then leaves the real splitting
 * to SplitLines.
 */
#include "core/services/FileSystem.h"

#include <algorithm>

#include "core/TextHelpers.h"

namespace fd {

std::vector<std::string> SplitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::string line;
    bool pending = false;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            pending = false;
            // Skips the LF of a CR LF pair, which would otherwise add an empty line.
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
                ++i;
            }
        } else {
            line += c;
            pending = true;
        }
    }
    // Text after the last line end still counts: "a\nb" gives two lines, and so does "a\nb\n".
    if (pending) {
        lines.push_back(line);
    }
    return lines;
}

bool HoldsNulByte(std::string_view path) {
    return path.find('\0') != std::string_view::npos;
}

std::optional<std::string> ReadAtMost(const FileSystem& files, const std::string& path,
                                      uint64_t limit) {
    const std::unique_ptr<FileReader> file = files.openForReading(path);
    const uint64_t size = file ? file->stamp().size : 0;
    // A file of exactly limit bytes is accepted.
    if (!file || size > limit) {
        return std::nullopt;
    }
    // One byte more tells a file that grew past the limit since it was opened.
    auto bytes = file->read(0, static_cast<size_t>(size) + 1);
    // A file that shrank after opening passes, with the fewer bytes it now has.
    if (!bytes || bytes->size() > size) {
        return std::nullopt;
    }
    return bytes;
}

std::string ShownPath(std::string path) {
    std::replace(path.begin(), path.end(), '\0', ' ');
    return path;
}

// Adds the closing full stop itself, so the reason should come without one.
std::string SaveFailureMessage(const std::string& path, const std::string& reason) {
    return "Could not save " + ShownPath(path) + ": " + reason + ".";
}

std::optional<std::vector<std::string>> ReadFirstLines(const FileSystem& files,
                                                       const std::string& path, size_t count) {
    const auto reader = files.openForReading(path);
    if (!reader) {
        return std::nullopt;
    }
    constexpr size_t kChunk = 16384;
    std::string bytes;
    size_t ends = 0;
    bool afterCr = false;
    // With a count of 0 nothing is read, but a file that cannot be opened still gives nothing.
    while (ends < count) {
        const auto chunk = reader->read(bytes.size(), kChunk);
        if (!chunk) {
            return std::nullopt;
        }
        for (const char c : *chunk) {
            // CR LF ends one line, however the parts cut it.
            if ((c == '\r' || c == '\n') && !(c == '\n' && afterCr)) {
                ++ends;
            }
            afterCr = c == '\r';
        }
        bytes += *chunk;
        // A short part means the file has ended.
        if (chunk->size() < kChunk) {
            break;
        }
    }
    std::vector<std::string> lines = SplitLines(bytes);
    // Parts are kept whole, so extra lines can follow: for a count of 2, "a\nb\nc" splits into
    // three and the last is dropped.
    if (lines.size() > count) {
        lines.resize(count);
    }
    return lines;
}

bool StartsWithPath(const FileSystem& files, std::string_view path, std::string_view prefix) {
    if (files.ignoresCase()) {
        return StartsWithIgnoreCase(path, prefix);
    }
    // substr stops at the end of a shorter path, which then simply compares unequal.
    return path.substr(0, prefix.size()) == prefix;
}

}  // namespace fd
