/*
 * Checks the script lines that come from a plug-in's claimed controls and from the flag windows. A
 * control's tag holds its command and its value or text decides what is written, so the tests fill
 * these in and compare the lines. Some tests call AddPluginLines on the main form alone. Others go
 * through script(), which builds a whole script and applies its changes, so that flagvar can be
 * read afterwards. The last test gives tags straight to FlagWindowSum.
 */
#include "launch/PluginLines.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "LaunchSetup.h"
#include "launch/StartupScript.h"

namespace fd::test {
namespace {

// The plug-in lines, each of which must end in CR LF.
std::vector<std::string> PluginLines(const MainForm& main) {
    std::string text;
    AddPluginLines(main, text);
    std::vector<std::string> lines;
    // An empty text gives no line, and a closing CR LF gives no empty last one, because the loop
    // ends once start reaches the size.
    for (size_t start = 0; start < text.size();) {
        const size_t end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 2;
    }
    return lines;
}

class PluginLinesTest : public ::testing::Test {
  protected:
    ControlModel& pool(const std::string& name) { return forms.Fragdeck.control(name); }
    void claim(const std::string& name, const std::string& tag) { pool(name).setTag(tag); }
    // The caption is what makes the plug-in count as loaded; without it a ticked, claimed box
    // writes nothing.
    void loadPlugin() { pool("frm_Plugin").setCaption("Sharper textures"); }
    // A flag window claimed for a console variable, with boxes holding their numbers.
    void claimFlags(FlagWindowForm& window, const std::string& variable,
                    const std::vector<std::pair<std::string, int16_t>>& boxes) {
        window.setTag(variable);
        for (size_t i = 0; i < boxes.size(); ++i) {
            ControlModel& box = window.control("Check1", static_cast<int16_t>(i));
            box.setTag(boxes[i].first);
            box.setValue(boxes[i].second);
        }
    }
    std::string script() {
        forms.Fragdeck.GAME = 1;
        const StartupScript built = BuildStartupScript(forms);
        EXPECT_EQ(built.problem, "");
        // The sums reach flagvar through these changes, which the flag window tests read back.
        ApplyLaunchChanges(forms, built.changes);
        return built.text;
    }

    Forms forms;
};

// Check boxes come first, then options, then combo boxes, although Combo1 is claimed first. Lines
// of boxes and options start with a blank, those of combos do not.
TEST_F(PluginLinesTest, WritesClaimedMembersInPoolOrder) {
    loadPlugin();
    claim("Combo1", "gl_texturemode st$");
    pool("Combo1").setText("GL_NEAREST");
    claim("Check3", "r_drawflat 1");
    pool("Check3").setValue(1);
    claim("Check1", "");  // a claimed box without command
    pool("Check1").setValue(1);
    pool("Check2").setValue(1);  // free
    claim("Check4", "r_fullbright 1");
    claim("Option2", "gl_flashblend 0 : 1");
    claim("Option3", "gl_flashblend 1 : 1");
    pool("Option3").setChosen(true);
    // Only the first marker is filled, whatever its case here: St$ becomes hello and the later ST$
    // stays.
    claim("Combo2", "say St$ or ST$");
    pool("Combo2").setText("hello");
    claim("Combo3", "vid_mode 3");
    claim("Combo4", "");
    EXPECT_EQ(
        PluginLines(forms.Fragdeck),
        (std::vector<std::string>{" r_drawflat 1", " gl_flashblend 1", "gl_texturemode GL_NEAREST",
                                  "say hello or ST$", "vid_mode 3"}));
}

TEST_F(PluginLinesTest, OptionWithoutCommandPartWritesNothing) {
    for (const char* tag : {"nocolon", " : 2", "free:1"}) {
        SCOPED_TRACE(tag);
        claim("Option1", tag);
        pool("Option1").setChosen(true);
        EXPECT_TRUE(PluginLines(forms.Fragdeck).empty());
    }
}

TEST_F(PluginLinesTest, ComboTemplateTakesTheTextOfEachLaunch) {
    loadPlugin();
    claim("Combo5", "gl_texturemode st$");
    pool("Combo5").setText("GL_NEAREST");
    EXPECT_EQ(script(), ScriptOf({"skill 1", "gl_texturemode GL_NEAREST"}));
    // The tag must keep its st$. Had the first launch stored GL_NEAREST there, this second text
    // would find no marker to fill.
    pool("Combo5").setText("GL_LINEAR");
    EXPECT_EQ(script(), ScriptOf({"skill 1", "gl_texturemode GL_LINEAR"}));
    EXPECT_EQ(pool("Combo5").tag(), "gl_texturemode st$");
}

TEST_F(PluginLinesTest, NothingWithoutPluginAndFreeFlagWindows) {
    claim("Check1", "r_drawflat 1");
    pool("Check1").setValue(1);
    forms.Fragdeck.control("level").setText("e1m1");
    EXPECT_EQ(script(), ScriptOf({"skill 1", "map e1m1"}));
}

TEST_F(PluginLinesTest, FlagWindowsWriteTheirSumsBeforeTheMap) {
    loadPlugin();
    claim("Check1", "r_drawflat 1");
    pool("Check1").setValue(1);
    // The ticked boxes give 1 + 4 = 5: "free" and the empty tag add nothing, and 16 is not ticked.
    // An empty variable name still counts as claimed, hence the line " 5".
    claimFlags(forms.flagwindow1, "", {{"1", 1}, {"free", 1}, {"", 1}, {"4", 1}, {"16", 0}});
    claimFlags(forms.flagwindow2, "fw_bits", {{"8", 0}});
    // A stale value that the sum of the boxes, 0, has to replace.
    forms.flagwindow2.flagvar = 99;
    forms.Fragdeck.control("level").setText("e1m1");
    EXPECT_EQ(script(), ScriptOf({"skill 1", " r_drawflat 1", " 5", "fw_bits 0", "map e1m1"}));
    EXPECT_EQ(forms.flagwindow1.flagvar, 5);
    EXPECT_EQ(forms.flagwindow2.flagvar, 0);
}

TEST_F(PluginLinesTest, FlagWindowsDoNotNeedALoadedPlugin) {
    // &H10 is hexadecimal, so the sum is 2 + 16 = 18.
    claimFlags(forms.flagwindow2, "fw_bits", {{"2", 1}, {"&H10", 1}});
    forms.flagwindow1.flagvar = 7;
    EXPECT_EQ(script(), ScriptOf({"skill 1", "fw_bits 18"}));
    EXPECT_EQ(forms.flagwindow1.flagvar, 7);
}

TEST(FlagWindowSum, ReadsTagsLenientlyAndClampsTheExactSumOnce) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    struct SumCase {
        std::vector<std::string> tags;
        int32_t sum;
    };
    // Blanks inside a number are skipped and &O is octal, so " 1 6" and "&O10" give 16 + 8 = 24.
    // The row ending in "1", "-1" shows the single clamp: the exact sum is kMax, while clamping
    // after every addition would end at kMax - 1.
    const std::vector<SumCase> cases = {
        {{"1", "2", "2048"}, 2051},
        {{" 1 6", "&O10"}, 24},
        {{"2.5", "3.5"}, 6},
        {{"abc", "7x"}, 7},
        {{"2147483647", "1"}, kMax},
        {{"-2147483648", "-1"}, kMin},
        {{"2147483647", "1", "-1"}, kMax},
        {{"-2147483648", "-1", "1"}, kMin},
        {{"2147483647", "2147483647", "-2147483648", "-2147483648"}, -2},
        {std::vector<std::string>(20, "2147483647"), kMax},
        {{"1e20"}, kMax},
        {{"-1e20"}, kMin},
        {{"0e999"}, 0},
        {{"-2147483648", "2147483647"}, -1},
    };
    for (const SumCase& c : cases) {
        SCOPED_TRACE(c.tags.front());
        // A new window for each row, so that no box of a longer row is counted again.
        FlagWindowForm window(1);
        for (size_t i = 0; i < c.tags.size(); ++i) {
            ControlModel& box = window.control("Check1", static_cast<int16_t>(i));
            box.setTag(c.tags[i]);
            box.setValue(1);
        }
        EXPECT_EQ(FlagWindowSum(window), c.sum);
    }
}

}  // namespace
}  // namespace fd::test
