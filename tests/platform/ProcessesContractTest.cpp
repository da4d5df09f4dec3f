#include "ProcessesContract.h"

namespace fd::test {

using Words = std::vector<std::string>;

// The game gets the command line's words split at blanks, and each leading argument whole
// right after its name: a game folder with blanks stays one argument.
TEST_P(ProcessesContract, LeadingArgumentsReachTheGameWholeRightAfterItsName) {
    const std::string name = world->gameName();
    const std::string gameFolder = world->folderWithBlanks();
    const struct {
        Words leading;
        std::string commandLine;
        Words seen;
    } cases[] = {
        {{}, name + "  -game rogue +exec FD.cfg", {name, "-game", "rogue", "+exec", "FD.cfg"}},
        {{"-basedir", gameFolder},
         name + " -game rogue +exec FD.cfg",
         {name, "-basedir", gameFolder, "-game", "rogue", "+exec", "FD.cfg"}},
        {{"+set", "basedir", gameFolder}, name, {name, "+set", "basedir", gameFolder}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.commandLine);
        const StartResult result = world->processes().start(
            world->executable(), c.leading, c.commandLine, world->folder(), WindowState::Maximized);
        ASSERT_TRUE(result.started) << result.error;
        EXPECT_EQ(world->argumentsSeen(), c.seen);
    }
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ProcessesContract);

}  // namespace fd::test
