/*
 * Writes info strings and looks up single values in replies that hold one, using the backslash as
 * the only separator and without any escaping.
 */
#include "engines/InfoText.h"

namespace fd::test {

std::string InfoString(const InfoPairs& pairs) {
    std::string text;
    for (const auto& [key, value] : pairs) {
        text += "\\" + key + "\\" + value;
    }
    return text;
}

std::optional<std::string> InfoValue(const std::string& reply, const std::string& key) {
    const std::string marker = "\\" + key + "\\";
    // Moves on by one character, since two matches can share a backslash. For "map" in
    // `\a\map\map\x` the match at 2 has one separator before it, so it is a value; the match at 6
    // has two, so it is the key, and the result is "x".
    for (size_t at = reply.find(marker); at != std::string::npos; at = reply.find(marker, at + 1)) {
        // A key starts a pair: an even number of separators lies before it on its line.
        const size_t lineEnd = reply.rfind('\n', at);
        const size_t lineStart = lineEnd == std::string::npos ? 0 : lineEnd + 1;
        size_t separators = 0;
        for (size_t i = lineStart; i < at; ++i) {
            separators += reply[i] == '\\' ? 1 : 0;
        }
        if (separators % 2 == 0) {
            const size_t start = at + marker.size();
            const size_t end = reply.find_first_of("\\\n", start);
            return reply.substr(start, end == std::string::npos ? std::string::npos : end - start);
        }
    }
    return std::nullopt;
}

}  // namespace fd::test
