#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PluginFixture.h"
#include "plugins/PluginParser.h"

namespace fd::test {
namespace {

constexpr int kDepth = 1000000;

class PluginRobustness : public PluginFixture {
  protected:
    void read(const std::vector<std::string>& lines) { ReadPluginLines(forms, services, lines); }
};

std::vector<std::string> NestedUnknowns(int depth) {
    std::vector<std::string> lines;
    lines.reserve(static_cast<size_t>(depth) * 3 + 16);
    for (int i = 0; i < depth; ++i) {
        lines.push_back("x");
        lines.push_back("{");
    }
    for (const char* line : {"checkbox", "{", "name: deep", "}"}) {
        lines.push_back(line);
    }
    return lines;
}

TEST_F(PluginRobustness, AMillionNestedUnknownObjectsStillClaimTheInnermost) {
    std::vector<std::string> lines = NestedUnknowns(kDepth);
    lines.insert(lines.end(), kDepth, "}");
    for (const char* line : {"label", "{", "name: after", "}"}) {
        lines.push_back(line);
    }
    read(lines);
    const std::vector<std::string> expected = {R"(Label1 "after" tag="inuse" @0,0 0x0)",
                                               R"(Check1 "deep" tag="" value=0 @0,0 0x0)"};
    EXPECT_EQ(ClaimedMembers(forms), expected);
}

TEST_F(PluginRobustness, AMillionObjectsLeftOpenEndWithTheFile) {
    std::vector<std::string> lines = NestedUnknowns(kDepth);
    lines.push_back("label");
    lines.push_back("{");
    read(lines);
    EXPECT_EQ(ClaimedMembers(forms),
              std::vector<std::string>{R"(Check1 "deep" tag="" value=0 @0,0 0x0)"});
}

bool Includes(const std::vector<std::string>& claims, const std::string& claim) {
    return std::find(claims.begin(), claims.end(), claim) != claims.end();
}

// A longer cut of the file keeps every claim of a shorter one and claims nothing the whole
// file does not.
TEST_F(PluginRobustness, EveryTruncationOfTheArenaPluginClaimsPartOfTheWholeAndNeverLess) {
    const std::string whole = PluginData("arena.fdp");
    ASSERT_FALSE(whole.empty());
    read(SplitLines(whole));
    const std::vector<std::string> full = ClaimedMembers(forms);

    std::vector<std::string> shorter;
    for (size_t length = 0; length < whole.size(); ++length) {
        Forms fresh;
        ReadPluginLines(fresh, services, SplitLines(whole.substr(0, length)));
        const std::vector<std::string> claims = ClaimedMembers(fresh);
        for (const std::string& claim : claims) {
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
