/*
 * Reads extreme or cut-off plug-in texts and checks that the objects completed in them are claimed
 * correctly. The tests call ReadPluginText directly and compare the claims as lines of text. An
 * object is claimed when its closing brace is read, so inner objects come before the ones around
 * them, and an object still open at the end of the text claims nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "PluginFixture.h"
#include "plugins/PluginParser.h"

namespace fd::test {
namespace {

// Deep enough that a reader calling itself once per level would risk running out of stack.
constexpr int kDepth = 1000000;

class PluginRobustness : public PluginFixture {
  protected:
    void read(const std::string& text) { ReadPluginText(forms, services, text); }
};

// Only the check box is closed here; the caller decides whether to close the unknown objects
// around it. Their lines end in a lone carriage return, while the closing braces added by the
// first test end in a lone line feed, so both endings are exercised beside CRLF.
std::string NestedUnknowns(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) {
        text += "x\r{\r";
    }
    return text + CrLf({"checkbox", "{", "name: deep", "}"});
}

TEST_F(PluginRobustness, AMillionNestedUnknownObjectsStillClaimTheInnermost) {
    std::string text = NestedUnknowns(kDepth);
    for (int i = 0; i < kDepth; ++i) {
        text += "}\n";
    }
    read(text + CrLf({"label", "{", "name: after", "}"}));
    // The label comes last in the text yet stands first here, so the list does not follow the
    // order of claiming.
    const std::vector<std::string> expected = {R"(Label1 "after" tag="inuse" @0,0 0x0)",
                                               R"(Check1 "deep" tag="" value=0 @0,0 0x0)"};
    EXPECT_EQ(ClaimedMembers(forms), expected);
}

TEST_F(PluginRobustness, AMillionObjectsLeftOpenEndWithTheFile) {
    read(NestedUnknowns(kDepth) + CrLf({"label", "{"}));
    EXPECT_EQ(ClaimedMembers(forms),
              std::vector<std::string>{R"(Check1 "deep" tag="" value=0 @0,0 0x0)"});
}

bool Includes(const std::vector<std::string>& claims, const std::string& claim) {
    return std::find(claims.begin(), claims.end(), claim) != claims.end();
}

// Every level keeps its own values while the levels inside it are read and claimed.
TEST_F(PluginRobustness, DeeplyNestedLabelsKeepTheirOwnValuesAndClaimInnermostFirst) {
    constexpr int kLabelDepth = 100000;
    std::string text;
    for (int i = 1; i <= kLabelDepth; ++i) {
        // The name is set before the inner label and again after it, and the later one must win.
        // The xpos is set only before it, so it must survive the reading of every level inside.
        text += "label\n{\nname: early\nxpos: " + std::to_string(i % 1000) + "\n";
    }
    for (int i = kLabelDepth; i >= 1; --i) {
        text += "name: N" + std::to_string(i) + "\n}\n";
    }
    read(text);
    for (int member = 1; member <= kPoolLabels; ++member) {
        const ControlModel& label = main("Label" + std::to_string(member));
        // The innermost label closes first and takes Label1: level 100000, left 0. Label2 gets
        // level 99999, left 999, and so on down to level 99977 in Label24.
        const int level = kLabelDepth + 1 - member;
        EXPECT_EQ(label.caption(), "N" + std::to_string(level));
        EXPECT_EQ(label.left(), level % 1000);
    }
    EXPECT_EQ(messages(), (std::vector<std::string>{
                              "Plug-in exceeds limit for labels(24).",
                              std::to_string(kLabelDepth - kPoolLabels - 1) +
                                  " more objects were dropped: the Plug-in tab has no room for "
                                  "them."}));
}

// A longer cut of the file keeps every claim of a shorter one and claims nothing the whole
// file does not.
TEST_F(PluginRobustness, EveryTruncationOfTheArenaPluginClaimsPartOfTheWholeAndNeverLess) {
    const std::string whole = PluginData("arena.fdp");
    // With an empty file the loop below would not run and the test would pass without checking
    // anything.
    ASSERT_FALSE(whole.empty());
    read(whole);
    const std::vector<std::string> full = ClaimedMembers(forms);

    std::vector<std::string> shorter;
    for (size_t length = 0; length < whole.size(); ++length) {
        // Each cut needs forms of its own, or claims from an earlier cut would still be there and
        // hide a loss.
        Forms fresh;
        ReadPluginText(fresh, services, std::string_view(whole).substr(0, length));
        const std::vector<std::string> claims = ClaimedMembers(fresh);
        for (const std::string& claim : claims) {
            // Claims are compared as whole lines, so an object cut off halfway fails here if it is
            // claimed with only part of its values.
            EXPECT_TRUE(Includes(full, claim)) << "cut at " << length << ": " << claim;
        }
        for (const std::string& claim : shorter) {
            EXPECT_TRUE(Includes(claims, claim)) << "cut at " << length << " lost " << claim;
        }
        shorter = claims;
    }
}

}  // namespace
}  // namespace fd::test
