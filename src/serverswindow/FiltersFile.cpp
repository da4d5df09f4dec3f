/*
 * Keeps the server list's filters in a text file where a line's position alone tells which filter
 * it holds, so ReadFiltersFile and WriteFiltersFile must agree on the six lines and their order.
 * Reading starts from the defaults and replaces a filter only by a line that is valid for it, so
 * one bad line does not spoil the others.
 */
#include "serverswindow/FiltersFile.h"

#include <vector>

#include "core/NumberText.h"
#include "core/TextHelpers.h"

namespace fd {

namespace {

constexpr size_t kTextLine = 0;
constexpr size_t kPingLine = 5;

void readFlag(const std::vector<std::string>& lines, size_t at, bool& flag) {
    if (at < lines.size()) {
        const std::optional<int16_t> value = ReadInt16(lines[at]);
        // An empty optional equals neither number, so *value is read only when there is one.
        // Otherwise flag keeps what the caller put in it.
        if (value == 0 || value == 1) {
            flag = *value == 1;
        }
    }
}

std::string flagLine(bool flag) {
    return flag ? " 1 \r\n" : " 0 \r\n";
}

}  // namespace

bool ServerFilters::operator==(const ServerFilters& other) const {
    return text == other.text && hideEmpty == other.hideEmpty && hideFull == other.hideFull &&
           thisGameOnly == other.thisGameOnly && mapInstalled == other.mapInstalled &&
           pingAtMost == other.pingAtMost;
}

std::string FiltersFilePath(const FileSystem& files, const std::string& basedir) {
    return JoinPath(basedir, kFiltersFile, files.separator());
}

ServerFilters ReadFiltersFile(const FileSystem& files, const std::string& basedir) {
    ServerFilters filters;
    const std::optional<std::vector<std::string>> lines =
        files.readLines(FiltersFilePath(files, basedir));
    if (!lines) {
        return filters;
    }
    if (kTextLine < lines->size()) {
        filters.text = (*lines)[kTextLine];
    }
    readFlag(*lines, 1, filters.hideEmpty);
    readFlag(*lines, 2, filters.hideFull);
    readFlag(*lines, 3, filters.thisGameOnly);
    readFlag(*lines, 4, filters.mapInstalled);
    if (kPingLine < lines->size()) {
        const std::optional<int32_t> ping = ReadInt32((*lines)[kPingLine]);
        // A limit out of range is dropped, not clamped: 10000 leaves pingAtMost at 0, which is no
        // limit.
        if (ping && *ping >= 0 && *ping <= kMostPingLimit) {
            filters.pingAtMost = *ping;
        }
    }
    return filters;
}

WriteResult WriteFiltersFile(FileSystem& files, const std::string& basedir,
                             const ServerFilters& filters) {
    // The text has to stay on one line: a line break in it would push the flags and the ping limit
    // down to positions where they are read as something else.
    const std::string text = OneLine(filters.text) + "\r\n" + flagLine(filters.hideEmpty) +
                             flagLine(filters.hideFull) + flagLine(filters.thisGameOnly) +
                             flagLine(filters.mapInstalled) + " " + Decimal(filters.pingAtMost) +
                             " \r\n";
    return files.writeText(FiltersFilePath(files, basedir), text);
}

}  // namespace fd
