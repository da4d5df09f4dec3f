/*
 * Feeds small plug-in texts to the loader and checks what ends up in the windows. One table covers
 * line ends, nesting and unknown or unfinished input by comparing the complete list of claimed
 * members. A second table covers how numbers are read, using a label's left position. The
 * remaining tests cover info objects, which fill the about window instead of the pool. Input the
 * parser cannot use is dropped without a message, while a picture that fails to load is reported.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PluginFixture.h"
#include "support/TestNames.h"

namespace fd::test {
namespace {

// A label for the case, the file's text, and the complete list of members it should claim. The
// list follows the order of ClaimedMembers, and an empty one means that nothing may be claimed.
struct ParseCase {
    const char* what;
    std::string file;
    std::vector<std::string> claimed;
};

// Without this operator GoogleTest would have no short form to print for a failing case.
std::ostream& operator<<(std::ostream& out, const ParseCase& c) {
    return out << c.what;
}

class PluginParsing : public PluginFixture, public ::testing::WithParamInterface<ParseCase> {};

TEST_P(PluginParsing, ClaimsWhatTheFileDeclares) {
    loadText(GetParam().file);
    // Comparing the complete list also catches members claimed by mistake, not just missing ones.
    EXPECT_EQ(ClaimedMembers(forms), GetParam().claimed);
    EXPECT_TRUE(messages().empty());
}

// The result of a lone label named A with nothing else set: position and size stay zero, and the
// tag only marks it as in use because a label has no command. Rows that add stray or ignored lines
// expect exactly this, which shows that those lines left no trace.
const char* const kLabelA = R"(Label1 "A" tag="inuse" @0,0 0x0)";

// An object is claimed at its closing brace. Nested objects therefore get lower pool numbers than
// their holder, and they stay when the file ends before the holder is closed, while the holder is
// dropped. A dropped object uses up no member: 2147483648 is one above the largest 32-bit value,
// so that flag box goes and the next one takes index 0. In the same way the combo box with height
// 40000 goes, and B becomes Combo1. LF CR counts as two line ends, and the empty line between them
// is harmless.
INSTANTIATE_TEST_SUITE_P(
    Lines, PluginParsing,
    ::testing::Values(
        ParseCase{"blank indentation is trimmed",
                  CrLf({"   label", "  {", "      name: A  ", "      xpos:  10", "  }  "}),
                  {R"(Label1 "A" tag="inuse" @10,0 0x0)"}},
        ParseCase{"a tab before the brace makes no brace",
                  CrLf({"label", "\t{", "name: A", "}", "{", "name: B", "}"}),
                  {R"(Label1 "B" tag="inuse" @0,0 0x0)"}},
        ParseCase{"a capital keyword is unknown, its nested box still counts",
                  CrLf({"Label", "{", "name: X", "checkbox", "{", "name: C",
                        "commandifchecked: c 1", "}", "}"}),
                  {R"(Check1 "C" tag="c 1" value=0 @0,0 0x0)"}},
        ParseCase{"a keyword with a colon is a property",
                  CrLf({"label:", "{", "name: A", "}", "checkbox", "{", "name: C", "}"}),
                  {R"(Check1 "C" tag="" value=0 @0,0 0x0)"}},
        ParseCase{"a keyword and brace on one line wait for a brace of its own",
                  CrLf({"label {", "name: A", "}", "checkbox", "{", "name: C", "}", "label", "{",
                        "name: A", "}"}),
                  {kLabelA}},
        ParseCase{"lines before the opening brace are skipped, properties too",
                  CrLf({"checkbox", "name: Early", "xpos: 5", "checked", "}", "{", "name: A", "}"}),
                  {R"(Check1 "A" tag="" value=0 @0,0 0x0)"}},
        ParseCase{"a lone CR ends a line", "label\r{\rname: A\r}", {kLabelA}},
        ParseCase{"a lone LF ends a line", "label\n{\nname: A\n}\n", {kLabelA}},
        ParseCase{
            "line ends mixed; LF CR is two of them", "label\r\n{\n\rname: A\r\r\n}", {kLabelA}},
        ParseCase{"a nested object leaves its holder's values as they were",
                  CrLf({"checkbox", "{", "name: Outer", "commandifchecked: c", "label", "{",
                        "name: Inner", "xpos: 5", "}", "xpos: 7", "}"}),
                  {R"(Label1 "Inner" tag="inuse" @5,0 0x0)",
                   R"(Check1 "Outer" tag="c" value=0 @7,0 0x0)"}},
        ParseCase{"stray top-level lines are skipped",
                  CrLf({"}", "name: X", "{", "checked", "", "label", "{", "name: A", "}"}),
                  {kLabelA}},
        ParseCase{"a later value replaces an earlier one; the value keeps a second colon",
                  CrLf({"label", "{", "name: A", "name: B: C", "}"}),
                  {R"(Label1 "B: C" tag="inuse" @0,0 0x0)"}},
        ParseCase{"a colon at the end gives an empty value",
                  CrLf({"checkbox", "{", "name:", "commandifchecked:", "}"}),
                  {R"(Check1 "" tag="" value=0 @0,0 0x0)"}},
        ParseCase{"checked written as a property sets nothing",
                  CrLf({"checkbox", "{", "name: A", "checked:", "checked: 1", "}"}),
                  {R"(Check1 "A" tag="" value=0 @0,0 0x0)"}},
        ParseCase{"keys a kind does not use are ignored",
                  CrLf({"label", "{", "name: A", "help: tip", "command: c", "link: x",
                        "numberifchecked: 99999999999", "}"}),
                  {kLabelA}},
        ParseCase{"keywords and keys are case-sensitive",
                  CrLf({"checkbox", "{", "Name: A", "CHECKED", "{", "}", "}"}),
                  {R"(Check1 "" tag="" value=0 @0,0 0x0)"}},
        ParseCase{"nested objects are claimed before the one holding them",
                  CrLf({"checkbox", "{", "name: Outer", "checkbox", "{", "name: Inner", "}", "}"}),
                  {R"(Check1 "Inner" tag="" value=0 @0,0 0x0)",
                   R"(Check2 "Outer" tag="" value=0 @0,0 0x0)"}},
        ParseCase{
            "a nested object's lines do not reach the outer one",
            CrLf({"checkbox", "{", "name: Outer", "label", "{", "checked", "name: L", "}", "}"}),
            {R"(Label1 "L" tag="inuse" @0,0 0x0)", R"(Check1 "Outer" tag="" value=0 @0,0 0x0)"}},
        ParseCase{"a combo box keeps the first ten non-empty list entries",
                  CrLf({"combobox", "{", "name: 1", "list: 1", "list:", "list: 2", "list: 3",
                        "list: 4", "list: 5", "list: 6", "list: 7", "list: 8", "list: 9",
                        "list: 10", "list: 11", "list: 12", "}"}),
                  {R"(Combo1 "1" tag="" [1] [2] [3] [4] [5] [6] [7] [8] [9] [10] @0,0 w0)"}},
        ParseCase{"a combo box height that does not fit drops it",
                  CrLf({"combobox", "{", "name: A", "height: 40000", "}", "combobox", "{",
                        "name: B", "height: 315", "}"}),
                  {R"(Combo1 "B" tag="" @0,0 w0)"}},
        ParseCase{"a flag value in hexadecimal",
                  CrLf({"flagbox", "{", "name: F", "numberifchecked: &H10", "}"}),
                  {R"(flagwindow1.Check1(0) "F" tag="16" value=0 @0,0 0x0)"}},
        ParseCase{"a flag value beyond 32 bits drops the box; a label ignores it",
                  CrLf({"flagbox", "{", "numberifchecked: 2147483648", "}", "flagbox", "{",
                        "numberifchecked: -2147483648", "}"}),
                  {R"(flagwindow1.Check1(0) "" tag="-2147483648" value=0 @0,0 0x0)"}},
        ParseCase{"an object the file ends in is dropped",
                  CrLf({"checkbox", "{", "name: A", "}", "label", "{", "name: B"}),
                  {R"(Check1 "A" tag="" value=0 @0,0 0x0)"}},
        ParseCase{"a keyword as the last line is dropped", CrLf({"label", "name: A"}), {}},
        ParseCase{"finished nested objects stay when the file ends in their holder",
                  CrLf({"flagwindow", "{", "command: x", "flagbox", "{", "name: B", "}"}),
                  {R"(flagwindow1.Check1(0) "B" tag="0" value=0 @0,0 0x0)"}}),
    [](const auto& info) { return TestNameOf(info.param.what); });

// A number as written in the file and the left position it should give. The position is a 16-bit
// value, so results outside -32768 to 32767 have no place to go.
struct NumberCase {
    const char* value;
    std::optional<int16_t> left;  // nothing: the object is dropped
};

std::ostream& operator<<(std::ostream& out, const NumberCase& c) {
    return out << '"' << c.value << '"';
}

// A label serves as the probe because xpos lands directly in its left position.
class PluginNumbers : public PluginFixture, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(PluginNumbers, ReadLenientlyAndRoundHalfToEven) {
    loadText(CrLf({"label", "{", "name: A", std::string("xpos: ") + GetParam().value, "}"}));
    const ControlModel& label = main("Label1");
    // Testing for a value, not for non-zero, matters here: "abc" reads as 0 and keeps the label,
    // while "40000" drops it.
    if (GetParam().left) {
        EXPECT_EQ(label.tag(), kInUse);
        EXPECT_EQ(label.left(), *GetParam().left);
    } else {
        // One number out of range drops the complete object, so the label must be free and hidden,
        // not placed at 0.
        EXPECT_EQ(label.tag(), kFree);
        EXPECT_FALSE(label.visible());
    }
    // A dropped object is not reported to the user.
    EXPECT_TRUE(messages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Values, PluginNumbers,
    ::testing::Values(NumberCase{"1 440", 1440}, NumberCase{"abc", 0},
                      NumberCase{"40000", std::nullopt}, NumberCase{"", 0}, NumberCase{"12abc", 12},
                      NumberCase{"2.5", 2}, NumberCase{"3.5", 4}, NumberCase{"-2.5", -2},
                      NumberCase{"1E3", 1000}, NumberCase{"&H7FFF", 32767}, NumberCase{"&O17", 15},
                      NumberCase{"-32768", -32768}, NumberCase{"32767.5", std::nullopt},
                      NumberCase{"1e999", std::nullopt}, NumberCase{"0e400", 0},
                      NumberCase{"0E309", 0}, NumberCase{"-0.0e999999", 0}),
    [](const auto& info) { return TestNameOf(info.param.value); });

using PluginInfo = PluginFixture;

TEST_F(PluginInfo, TheSecondInfoObjectEmptiesTheFirstOnesText) {
    loadText(CrLf({"info", "{", "name: First", "line: one", "}", "info", "{", "name: Second",
                   "line: two", "}"}));
    EXPECT_EQ(forms.Aboutplug.control("Label1").caption(), "Second");
    // The text holds only the second object's line, as the lines of two info objects are not
    // joined. Each line is stored with a CR LF after it, the last one too.
    EXPECT_EQ(forms.Aboutplug.control("Textarea").text(), "two\r\n");
}

TEST_F(PluginInfo, AnInfoObjectWithoutLinesEmptiesTheText) {
    loadText(CrLf({"info", "{", "name: Quiet", "}"}));
    // An info object without lines gives an empty text, which differs from the default text shown
    // when a plug-in has no info at all.
    EXPECT_EQ(forms.Aboutplug.control("Textarea").text(), "");
}

TEST_F(PluginInfo, LineAndPictureOutsideInfoDoNothing) {
    // "line: y" belongs to the label nested in the info object and is lost with it. Once that
    // label is closed, "line: z" counts for the info object again.
    loadText(CrLf({"label", "{", "line: x", "picture: a.bmp", "}", "info", "{", "label", "{",
                   "line: y", "}", "line: z", "}"}));
    EXPECT_EQ(forms.Aboutplug.control("Textarea").text(), "z\r\n");
    // Nothing may even be tried here: a picture named in a label must not reach the loader.
    EXPECT_TRUE(doubles.pictures.loaded.empty());
    EXPECT_FALSE(forms.Aboutplug.control("Pic").visible());
}

TEST_F(PluginInfo, APictureThatDoesNotLoadIsReportedAndClearsTheOldOne) {
    loadText(CrLf({"info", "{", "picture: good.bmp", "}"}));
    // The assertion stops the test if the first picture was not set, since the later check for an
    // empty one would then prove nothing.
    ASSERT_EQ(forms.Aboutplug.control("Pic").picture(), std::string(kPlugins) + "good.bmp");
    doubles.pictures.broken.push_back(std::string(kPlugins) + "bad.bmp");

    loadText(CrLf({"info", "{", "picture: bad.bmp", "line: still read", "}"}));
    EXPECT_EQ(messages(), std::vector<std::string>{"Could not load Plug-in picture: " +
                                                   std::string(kPlugins) + "bad.bmp"});
    EXPECT_EQ(forms.Aboutplug.control("Pic").picture(), "");
    EXPECT_TRUE(forms.Aboutplug.control("Pic").visible());
    // The failed picture does not end the reading, so the line after it still arrives.
    EXPECT_EQ(forms.Aboutplug.control("Textarea").text(), "still read\r\n");
}

TEST_F(PluginInfo, APictureBelowADriveRootTakesOneSeparator) {
    // Only Basedir changes, and the plug-in itself is still read from the usual folder, so this
    // shows that the picture's path is built from Basedir. "C:\" already ends in a separator and
    // must not get another.
    forms.Fragdeck.Basedir = "C:\\";
    loadText(CrLf({"info", "{", "picture: a.bmp", "}"}));
    EXPECT_EQ(doubles.pictures.loaded, std::vector<std::string>{"C:\\plugins\\a.bmp"});
}

}  // namespace
}  // namespace fd::test
