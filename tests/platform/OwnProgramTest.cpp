/*
 * Checks what OwnProgramBehind answers for the /proc exe link of a running process, before and
 * after another file takes its path. The fixture starts a copy of a real program as a child, finds
 * its process id among this process's children and builds the link from it. Teardown kills that
 * child and polls reapEnded before the folder is removed.
 */
#include "platform/posix/OwnProgram.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/posix/PosixProcesses.h"
#include "support/OwnChildren.h"
#include "support/TempFolder.h"

namespace fd::test {
namespace {

// A running program, copied from a real one, whose file this test can replace.
class OwnProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::copy_file("/bin/sleep", folder.at("fragdeck"));
        ASSERT_TRUE(
            processes
                .start(folder.at("fragdeck"), "fragdeck 30", folder.path(), WindowState::Normal)
                .started);
        const std::vector<pid_t> children = ChildrenOfThisProcess();
        ASSERT_EQ(children.size(), 1u);
        program = children.front();
        link = "/proc/" + std::to_string(program) + "/exe";
    }
    void TearDown() override {
        // An assertion that fails in SetUp may leave program at 0, and kill with 0 would signal
        // this test's whole process group.
        if (program != 0) {
            ::kill(program, SIGKILL);
        }
        while (processes.reapEnded()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    TempFolder folder;
    PosixProcesses processes;
    pid_t program = 0;
    std::string link;
};

TEST_F(OwnProgramTest, ItsPathAndFileNameWhileThePathHoldsItsFile) {
    const OwnProgram own = OwnProgramBehind(link, "./started-as");

    EXPECT_EQ(own.program, folder.at("fragdeck"));
    EXPECT_EQ(own.name, "fragdeck");
    EXPECT_EQ(own.path, folder.at("fragdeck"));
}

// An update put another file at the path: that one is not the program that runs.
TEST_F(OwnProgramTest, TheLinkAndTheNameItWasStartedByOnceItsFileIsReplaced) {
    std::filesystem::copy_file("/bin/true", folder.at("fragdeck.new"));
    // A rename swaps the name alone; the running process keeps its old file.
    ASSERT_EQ(::rename(folder.at("fragdeck.new").c_str(), folder.at("fragdeck").c_str()), 0);

    const OwnProgram own = OwnProgramBehind(link, "./started-as");

    EXPECT_EQ(own.program, link);
    EXPECT_EQ(own.name, "./started-as");
    // Linux adds " (deleted)" to the link's text, so just the start is compared.
    EXPECT_EQ(own.path.rfind(folder.at("fragdeck"), 0), 0u) << own.path;
}

}  // namespace
}  // namespace fd::test
