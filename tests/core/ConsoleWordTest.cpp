/*
 * Pins down how AsConsoleWord turns a value into a word for the game's console. A value comes back
 * plain, in double quotes, or refused with an empty word and a reason in holds. One table covers
 * the accepted values and one the refused, and the last test builds the message from a field's
 * name and such a reason.
 */
#include "core/ConsoleWord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fd::test {
namespace {

// These reasons end up inside the sentence that ConsoleWordRefusal builds, so they start in lower
// case and have no full stop.
const char* const kQuote = "a double quote";
const char* const kName = "a $ before a name";
const char* const kEscape = "a backslash the game reads as an escape";
const char* const kLineBreak = "a line break";

struct WordCase {
    std::string value;
    std::string word;   // as written, when it can be
    std::string holds;  // what refuses it, else ""
};

TEST(AsConsoleWord, PlainUnlessAConsoleWouldSplitCutOrCommentIt) {
    // Position decides for slashes: "x//y" stays plain while "//x" is quoted, as it would start a
    // comment. A $ is accepted at the end or before a digit. The empty value gives an empty word
    // without quotes, so holds is what tells it from a refusal.
    const std::vector<WordCase> cases = {
        {"e1m1", "e1m1", ""},
        {"", "", ""},
        {"x//y", "x//y", ""},
        {"/x", "/x", ""},
        {"a\\b", "a\\b", ""},
        {"a\\\\b", "a\\\\b", ""},  // plain, so no console reads an escape in it
        {"x\\", "x\\", ""},
        {"5$", "5$", ""},
        {"$1", "$1", ""},
        {"a-b.c_d~!", "a-b.c_d~!", ""},
        {" ", "\" \"", ""},
        {"\t", "\"\t\"", ""},
        {"sp ace", "\"sp ace\"", ""},
        {"e1m1;echo INJECTED", "\"e1m1;echo INJECTED\"", ""},
        {"Joe's", "\"Joe's\"", ""},
        {"host:26000", "\"host:26000\"", ""},
        {"frags(eu)", "\"frags(eu)\"", ""},
        {"{fd}", "\"{fd}\"", ""},
        {"//x", "\"//x\"", ""},
        {"/*x*/y", "\"/*x*/y\"", ""},
        {"caf\xc3\xa9", "\"caf\xc3\xa9\"", ""},
        {"Caf\xe9", "\"Caf\xe9\"", ""},
        {"a\x7f", "\"a\x7f\"", ""},
        {"a\x01", "\"a\x01\"", ""},
        {"a\\b c", "\"a\\b c\"", ""},
    };
    for (const WordCase& c : cases) {
        const ConsoleWord word = AsConsoleWord(c.value);
        EXPECT_EQ(word.word, c.word) << testing::PrintToString(c.value);
        EXPECT_EQ(word.holds, "") << testing::PrintToString(c.value);
    }
}

TEST(AsConsoleWord, RefusesWhatNoWrittenFormReadsBack) {
    // Quoting cannot save these. "x\" passes plain, but the blank in "x y\" forces quotes, and the
    // backslash would then stand right before the closing one. The length 9 keeps the text behind
    // the NUL, which a plain literal would lose.
    const std::vector<WordCase> cases = {
        {"\"lead", "", kQuote},
        {"Night\"frags", "", kQuote},
        {"a\"b:c", "", kQuote},
        {"$skill", "", kName},
        {"x${skill}", "", kName},
        {"$$", "", kName},
        {"$_x", "", kName},
        {"a b$Z", "", kName},
        {"x y\\", "", kEscape},
        {"a\\\\b c", "", kEscape},
        {"x\ny", "", kLineBreak},
        {"x\r", "", kLineBreak},
        {std::string("e1m1\0junk", 9), "", "a NUL byte"},
        // A line break ends the line inside quotes too: it is named before the rest.
        {"\"\n", "", kLineBreak},
    };
    for (const WordCase& c : cases) {
        const ConsoleWord word = AsConsoleWord(c.value);
        EXPECT_EQ(word.holds, c.holds) << testing::PrintToString(c.value);
        EXPECT_EQ(word.word, "") << testing::PrintToString(c.value);
    }
}

TEST(ConsoleWordRefusal, NamesTheFieldAndWhatItHolds) {
    EXPECT_EQ(ConsoleWordRefusal("Start with map", kQuote),
              "The value of Start with map cannot be passed to the game: it holds a double "
              "quote.");
}

}  // namespace
}  // namespace fd::test
