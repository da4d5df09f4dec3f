#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PluginFixture.h"
#include "launch/StartupScript.h"

namespace fd::test {
namespace {

class PluginLaunch : public PluginFixture {
  protected:
    std::vector<std::string> scriptLines() {
        script = BuildStartupScript(forms);
        EXPECT_EQ(script.problem, "");
        return SplitLines(script.text);
    }
    StartupScript script;
};

TEST_F(PluginLaunch, TheArenaPluginGivesItsFourLinesInOrder) {
    chooseAndLoad("arena.fdp", PluginData("arena.fdp"));
    const std::vector<std::string> lines = scriptLines();
    const std::vector<std::string> plugin = {" allow_download 1", " sv_maxspeed 400",
                                             "fraglimit 20", "dmflags 4"};
    EXPECT_NE(std::search(lines.begin(), lines.end(), plugin.begin(), plugin.end()), lines.end())
        << script.text;
    EXPECT_EQ(script.changes.flagvar[0], 4);
    EXPECT_FALSE(script.changes.flagvar[1].has_value());
}

std::string FlagBox(int value, bool checked) {
    return CrLf({"flagbox", "{", "numberifchecked: " + std::to_string(value),
                 checked ? "checked" : "", "}"});
}

TEST_F(PluginLaunch, FlagWindowSumsAddTheCheckedBoxes) {
    loadText(CrLf({"flagwindow", "{", "command: sums"}) + FlagBox(1, true) + FlagBox(2, false) +
             FlagBox(4, true) + FlagBox(-1, false) + CrLf({"}"}));
    std::vector<std::string> lines = scriptLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "sums 5"), lines.end()) << script.text;
    EXPECT_EQ(script.changes.flagvar[0], 5);

    flagBox(1, 3).setValue(1);
    lines = scriptLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "sums 4"), lines.end()) << script.text;
    EXPECT_EQ(script.changes.flagvar[0], 4);
}

}  // namespace
}  // namespace fd::test
