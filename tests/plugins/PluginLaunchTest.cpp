/*
 * Loads plug-ins into the pool, builds the startup script from the windows, and compares its text
 * and recorded flag sums.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PluginFixture.h"
#include "launch/StartupScript.h"

namespace fd::test {
namespace {

class PluginLaunch : public PluginFixture {
  protected:
    // Builds the script anew on each call and keeps it in the script field, so call this before
    // reading script.changes.
    std::string scriptText() {
        script = BuildStartupScript(forms);
        EXPECT_EQ(script.problem, "");
        return script.text;
    }
    StartupScript script;
};

TEST_F(PluginLaunch, TheArenaPluginGivesItsFourLinesInOrder) {
    chooseAndLoad("arena.fdp", PluginData("arena.fdp"));
    EXPECT_EQ(scriptText(),
              "skill 1\r\n"
              " allow_download 1\r\n"
              " sv_maxspeed 400\r\n"
              "fraglimit 20\r\n"
              "dmflags 4\r\n");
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
    // Boxes 1 and 4 are checked, so the sum is 1 + 4 = 5; the unchecked 2 and -1 add nothing.
    EXPECT_EQ(scriptText(), "skill 1\r\nsums 5\r\n");
    EXPECT_EQ(script.changes.flagvar[0], 5);

    // The box at index 3 is worth -1, so checking it gives 5 - 1 = 4.
    flagBox(1, 3).setValue(1);
    EXPECT_EQ(scriptText(), "skill 1\r\nsums 4\r\n");
    EXPECT_EQ(script.changes.flagvar[0], 4);
}

}  // namespace
}  // namespace fd::test
