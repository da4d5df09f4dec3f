/*
 * Checks that map entity text gives the same reading whether it arrives whole or in pieces. Each
 * case is read once by ReadWorld, then through a WorldReader cut in two at each position, and last
 * byte by byte. All readings must agree with the expected completeness and message.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "maps/EntityText.h"

namespace fd::test {
namespace {

// A text with its expected reading. No message is a different result from an empty one, hence the
// optional.
struct Case {
    const char* what;
    std::string text;
    bool complete;
    std::optional<std::string> message;
};

// A literal whole, NULs and all.
template <size_t N>
std::string Bytes(const char (&text)[N]) {
    // The array's size counts the closing NUL, which is left off. Building from the pointer alone
    // would stop at the first NUL inside the text.
    return std::string(text, N - 1);
}

// Cuts must rise and stay within the text, since each part runs from the last cut to the next.
// Equal cuts give an empty part.
WorldReading InParts(const std::string& text, const std::vector<size_t>& cuts) {
    WorldReader reader;
    size_t from = 0;
    for (const size_t cut : cuts) {
        reader.read(std::string_view(text).substr(from, cut - from));
        from = cut;
    }
    reader.read(std::string_view(text).substr(from));
    return reader.reading();
}

// Wherever the text is cut, and cut at every byte, the reading is the one of the whole text.
TEST(WorldReaderTest, ReadsAlikeWhereverTheTextIsCut) {
    // Complete does not mean well formed: a brace where a key belongs ends the reading as complete
    // with no message. Text that runs out inside the entity is incomplete, and a message already
    // seen is not reported.
    const std::vector<Case> cases = {
        {"a world", "{\"classname\" \"worldspawn\" \"message\" \"The {Edge}\"}", true,
         "The {Edge}"},
        {"bare words and comments",
         "// made by hand\n{ message Bare//word // a comment \"message\" \"x\"\n}", true,
         "Bare//word"},
        {"a lone slash and words against quotes", "{/ \"a\"message\"late\"}", true, "late"},
        {"the last message counts", "{\"message\" \"one\" \"message\" \"two\"}", true, "two"},
        {"no message", "{\"classname\" \"worldspawn\"}", true, std::nullopt},
        {"no entity", "\"message\" \"x\"", true, std::nullopt},
        {"a brace for a key", "{\"message\" \"x\" {}", true, std::nullopt},
        {"a brace for a value", "{\"message\" }", true, std::nullopt},
        {"unclosed", "{\"message\" \"Almost\"\n", false, std::nullopt},
        {"inside a quote", "{\"message\" \"Op", false, std::nullopt},
        {"inside a comment", "{\"message\" \"x\" // }", false, std::nullopt},
        {"a NUL ends it", Bytes("{\"message\" \"Cut\"\0}"), true, std::nullopt},
        {"a NUL in a quote", Bytes("{\"message\" \"C\0\"}"), true, std::nullopt},
        {"nothing after the world counts", Bytes("{\"message\" \"x\"}\0{"), true, "x"},
        {"blanks only", " \t\r\n", false, std::nullopt},
    };
    for (const Case& c : cases) {
        const WorldReading whole = ReadWorld(c.text);
        EXPECT_EQ(whole.complete, c.complete) << c.what;
        EXPECT_EQ(whole.message, c.message) << c.what;
        std::vector<size_t> everyByte;
        // Both ends are included, so an empty first part and an empty last part are tried too.
        // Together the cuts feed a two-byte text as nothing, one byte, one byte, nothing.
        for (size_t cut = 0; cut <= c.text.size(); ++cut) {
            const WorldReading parts = InParts(c.text, {cut});
            EXPECT_EQ(parts.complete, c.complete) << c.what << " cut at " << cut;
            EXPECT_EQ(parts.message, c.message) << c.what << " cut at " << cut;
            everyByte.push_back(cut);
        }
        const WorldReading bytes = InParts(c.text, everyByte);
        EXPECT_EQ(bytes.complete, c.complete) << c.what << " byte by byte";
        EXPECT_EQ(bytes.message, c.message) << c.what << " byte by byte";
    }
}

}  // namespace
}  // namespace fd::test
