/*
 * Checks gui::toQt and gui::fromQt, which carry text between byte strings and QString. Decoding
 * reads valid UTF-8 as UTF-8 and other bytes as Windows-1252; encoding takes the earlier bytes as
 * its second argument and keeps their encoding if the new text fits it. Text that was not edited
 * must come back byte for byte.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/QtText.h"

namespace fd::test {
namespace {

TEST(QtTextTest, EveryByteComesBackAsItWas) {
    for (int byte = 0; byte < 256; ++byte) {
        SCOPED_TRACE(byte);
        for (const std::string& text :
             {std::string("x") + char(byte) + "y", std::string(1, char(byte))}) {
            EXPECT_EQ(gui::fromQt(gui::toQt(text), text), text);
        }
    }
    // The byte order mark is a literal of its own because a hex escape takes in the hex digits
    // after it, so the b of "bom" would join \xBF.
    for (const std::string text : {"Caf\xC3\xA9",
                                   "\xEF\xBB\xBF"
                                   "bom",
                                   "\xF0\x9F\x8E\xAE", ""}) {
        EXPECT_EQ(gui::fromQt(gui::toQt(text), text), text);
    }
}

struct Decoding {
    const char* bytes;
    QString shown;
};

TEST(QtTextTest, ValidUtf8ReadsAsUtf8AndTheRestAsWindows1252) {
    const std::vector<Decoding> cases = {
        {"Caf\xC3\xA9", QStringLiteral(u"Café")},
        {"Caf\xE9", QStringLiteral(u"Café")},
        {"\x80\x85\x9F", QStringLiteral(u"€…Ÿ")},
        {"\x81\x8D\x8F\x90\x9D", QStringLiteral(u"\u0081\u008D\u008F\u0090\u009D")},
        {"\xEF\xBB\xBF"
         "x",
         QStringLiteral(u"\uFEFFx")},
        {"\xC0\xAF", QStringLiteral(u"À¯")},            // an overlong form is no UTF-8
        {"\xED\xA0\x80", QStringLiteral(u"í\u00A0€")},  // nor is a surrogate
    };
    for (const Decoding& row : cases) {
        SCOPED_TRACE(row.bytes);
        EXPECT_EQ(gui::toQt(row.bytes), row.shown);
    }
}

struct Edit {
    const char* what;
    std::string before;
    QString edited;
    std::string after;
};

// Omega has no Windows-1252 byte, so the whole text moves to UTF-8 and the old \xE9 becomes
// \xC3\xA9. "Cafe" is already valid UTF-8, so its new é takes two bytes.
TEST(QtTextTest, AnEditKeepsTheEncodingItCameInUnlessItCannot) {
    const std::vector<Edit> cases = {
        {"typed into Windows-1252", "Caf\xE9", QStringLiteral(u"Café!"), "Caf\xE9!"},
        {"a euro sign fits", "Caf\xE9", QStringLiteral(u"Café €"), "Caf\xE9 \x80"},
        {"omega does not", "Caf\xE9", QStringLiteral(u"Café Ω"), "Caf\xC3\xA9 \xCE\xA9"},
        {"UTF-8 stays UTF-8", "Caf\xC3\xA9", QStringLiteral(u"Café!"), "Caf\xC3\xA9!"},
        {"plain text takes UTF-8", "Cafe", QStringLiteral(u"Café"), "Caf\xC3\xA9"},
    };
    for (const Edit& row : cases) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(gui::fromQt(row.edited, row.before), row.after);
    }
}

}  // namespace
}  // namespace fd::test
