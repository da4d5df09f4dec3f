/*
 * Tests the string helpers for key lines, paths and case-insensitive search, then the number
 * readers. Most tests are tables of input and expected result, with the input printed on failure.
 * ReadInt16 and ReadInt32 refuse doubtful text, while ReadLenientNumber makes a number of whatever
 * it gets; the RoundToInt functions then bring such a number into range or give nothing.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/NumberText.h"
#include "core/TextHelpers.h"

namespace fd {
namespace {

TEST(TextHelpers, KeyAndValueParts) {
    const struct {
        const char* text;
        const char* key;
        const char* value;
    } cases[] = {
        {"  name : Arena rules  ", "name", "Arena rules"},
        {"no colon here ", "", "no colon here"},
        {"cmd: a:b ", "cmd", "a:b"},
        {"line:", "line", ""},
        {":", "", ""},
        {"\tkey\t:\tvalue\t", "\tkey\t", "\tvalue\t"},
    };
    // The first colon splits the text, so "cmd: a:b " gives cmd and a:b. Without a colon the whole
    // text is the value and the key is empty. Spaces around either part go, but tabs stay.
    for (const auto& c : cases) {
        EXPECT_EQ(KeyPart(c.text), c.key) << c.text;
        EXPECT_EQ(ValuePart(c.text), c.value) << c.text;
    }
}

TEST(TextHelpers, FileAndDirParts) {
    const struct {
        const char* path;
        char separator;
        const char* file;
        const char* dir;
    } cases[] = {
        {"C:\\Games\\Quake\\Quake", '\\', "Quake", "C:\\Games\\Quake\\"},
        {"Quake", '\\', "Quake", ""},
        {"C:\\", '\\', "", "C:\\"},
        {"", '\\', "", ""},
        {"/usr/local/games/quake/quake", '/', "quake", "/usr/local/games/quake/"},
        {"/", '/', "", "/"},
        {"C:\\Games\\Quake", '/', "C:\\Games\\Quake", ""},
    };
    // The cut comes right after the last separator, so the folder keeps it and folder plus file
    // gives the path back. With '/' as separator a backslash is an ordinary character, and the
    // whole Windows path is the file.
    for (const auto& c : cases) {
        EXPECT_EQ(FilePart(c.path, c.separator), c.file) << c.path;
        EXPECT_EQ(DirPart(c.path, c.separator), c.dir) << c.path;
    }
}

TEST(TextHelpers, JoinAddsOneSeparator) {
    EXPECT_EQ(JoinPath("C:\\Games\\Quake\\Fragdeck", "FD.DEF", '\\'),
              "C:\\Games\\Quake\\Fragdeck\\FD.DEF");
    EXPECT_EQ(JoinPath("C:\\", "SETTINGS.DEF", '\\'), "C:\\SETTINGS.DEF");
    EXPECT_EQ(JoinPath("/", "SETTINGS.DEF", '/'), "/SETTINGS.DEF");
    EXPECT_EQ(JoinPath("/home/p/", "FD.DEF", '/'), "/home/p/FD.DEF");
}

// Adding a separator here would turn a relative name into a path from the root.
TEST(TextHelpers, JoinWithAnEmptyFolderGivesTheNameAlone) {
    EXPECT_EQ(JoinPath("", "FD.DEF", '\\'), "FD.DEF");
    EXPECT_EQ(JoinPath("", "SETTINGS.DEF", '/'), "SETTINGS.DEF");
}

TEST(TextHelpers, FullPathsStartAtARoot) {
    struct Case {
        const char* path;
        char separator;
        bool full;
    };
    // C:Quake has a drive but no separator after it, so it is not full, while \Quake is. A drive
    // counts only when the separator is the backslash.
    const Case cases[] = {
        {"/usr/games/quake", '/', true}, {"games/quake", '/', false},
        {"C:\\Quake", '/', false},       {"C:\\Quake\\Quake", '\\', true},
        {"\\Quake", '\\', true},         {"C:Quake", '\\', false},
        {"Quake", '\\', false},          {"", '/', false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsFullPath(c.path, c.separator), c.full) << c.path;
    }
}

TEST(TextHelpers, TrimsBlanksOnly) {
    EXPECT_EQ(TrimBlanks("  a b  "), "a b");
    EXPECT_EQ(TrimBlanks("\ta\t"), "\ta\t");
    EXPECT_EQ(TrimBlanks("   "), "");
}

TEST(TextHelpers, CaseInsensitiveComparisons) {
    EXPECT_TRUE(EqualsIgnoreCase("wband", "WBand"));
    EXPECT_FALSE(EqualsIgnoreCase("wband", "wband "));
    EXPECT_EQ(FindIgnoreCase("gl_texturemode st$", "ST$"), 15u);
    EXPECT_EQ(FindIgnoreCase("nothing", "ST$"), std::string::npos);
    // Only letters may be folded. The characters [ and {, like @ and `, differ by the same bit as
    // upper and lower case, so folding by that bit would find "{b" at 1 instead of 3. Positions
    // count bytes: the accented letters take two each, which puts the match in the seventh row at
    // 6. An empty needle is found at 0.
    const struct {
        const char* haystack;
        const char* needle;
        size_t at;
    } finds[] = {
        {"say St$ or ST$", "st$", 4},
        {"x$T$t", "$t", 1},
        {"a[b{B", "{b", 3},
        {"ab@ `", "`", 4},
        {"ab@ `", "@", 2},
        {"Zz", "z", 0},
        {"caf\xc3\xa9 \xc3\xa9t\xc3\xa9", "\xc3\xa9t", 6},
        {"st", "st$", std::string::npos},
        {"abc", "", 0},
    };
    for (const auto& f : finds) {
        EXPECT_EQ(FindIgnoreCase(f.haystack, f.needle), f.at) << f.haystack << " / " << f.needle;
    }
    EXPECT_TRUE(StartsWithIgnoreCase("C:\\GAMES\\Quake\\wband", "c:\\games\\quake\\"));
    EXPECT_EQ(DropLast("e1m1.bsp", 4), "e1m1");
    // Asking for more characters than there are gives an empty text; the length must not wrap
    // below zero.
    EXPECT_EQ(DropLast("abc", 4), "");
}

// Spaces around the number are allowed, but not inside it, and a tab is refused anywhere. Halves
// go to the even neighbour: 16.5 gives 16, 17.5 gives 18 and -2.5 gives -2. Exponents, a lone sign
// and values outside 16 bits give nothing.
TEST(NumberText, CarefulReading) {
    const struct {
        const char* text;
        std::optional<int16_t> value;
    } cases[] = {
        {"8", 8},
        {"  16 ", 16},
        {"16.5", 16},
        {"17.5", 18},
        {"-2.5", -2},
        {"8.4", 8},
        {"+4", 4},
        {".5", 0},
        {"32767", 32767},
        {"32768", std::nullopt},
        {"-32768", -32768},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"1 6", std::nullopt},
        {"1e3", std::nullopt},
        {"-", std::nullopt},
        {"\t8", std::nullopt},
        {"5.", 5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadInt16(c.text), c.value) << '"' << c.text << '"';
    }
    EXPECT_EQ(ReadInt32("2147483647"), 2147483647);
    EXPECT_EQ(ReadInt32("2147483648"), std::nullopt);
}

// Blanks are skipped even between digits, so "1 440" is 1440, and reading stops at the first
// character that does not fit, so "12abc" is 12. &H and &O start hexadecimal and octal: &h1f is 31
// and &O17 is 15. An exponent without digits is dropped, and a zero stays zero however large its
// exponent.
TEST(NumberText, LenientReading) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"1 440", 1440},
        {"abc", 0},
        {"40000", 40000},
        {"&H10", 16},
        {"&h1f", 31},
        {"&O17", 15},
        {"12abc", 12},
        {"1.5E2", 150},
        {"2.5", 2.5},
        {"-4", -4},
        {"\t7\n", 7},
        {"", 0},
        {"1e", 1},
        {"&X1", 0},
        {"3e-1", 0.3},
        {"0e400", 0},
        {"0E309", 0},
        {"0.0e999999", 0},
        {"0", 0},
        {"007", 7},
        {"999999999", 999999999},
        {"4294967296", 4294967296.0},
        {"2e3", 2000},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(ReadLenientNumber(c.text), c.value) << '"' << c.text << '"';
    }
}

// Rounding comes before the range check: 32767.4 becomes 32767 and fits, while 32767.5 goes to the
// even 32768 and gives nothing. The last line passes on a text far beyond the range of a double,
// which must be refused as well.
TEST(NumberText, RoundingHalfToEvenWithRanges) {
    EXPECT_EQ(RoundToInt16(2.5), 2);
    EXPECT_EQ(RoundToInt16(3.5), 4);
    EXPECT_EQ(RoundToInt16(-3.5), -4);
    EXPECT_EQ(RoundToInt16(40000), std::nullopt);
    EXPECT_EQ(RoundToInt16(32767.4), 32767);
    EXPECT_EQ(RoundToInt16(32767.5), std::nullopt);
    EXPECT_EQ(RoundToInt32(1e300), std::nullopt);
    EXPECT_EQ(RoundToInt32(ReadLenientNumber("1e999")), std::nullopt);
}

}  // namespace
}  // namespace fd
