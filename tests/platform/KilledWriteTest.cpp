#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/posix/PosixFileSystem.h"
#include "support/TempFolder.h"

namespace fd::test {
namespace {

// The size of the biggest other entry of the folder: the new file on its way.
off_t largestTemporary(const TempFolder& folder, const std::string& keep) {
    off_t largest = 0;
    for (const std::string& name : folder.entries()) {
        struct stat st {};
        if (name != keep && ::stat(folder.at(name).c_str(), &st) == 0) {
            largest = std::max(largest, st.st_size);
        }
    }
    return largest;
}

// A process killed while it replaces a file leaves the old file whole: the new bytes go to a
// temporary file that only a finished write renames over the old one.
TEST(KilledWrite, TheOldDefaultConfigurationSurvivesAKillHalfWay) {
    TempFolder folder;
    const std::string path = folder.at("FD.DEF");
    const std::string old(120 * 5, 'o');
    PutFile(path, old);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PosixFileSystem files;
        const std::string huge(size_t{400} << 20, 'n');
        files.writeText(path, huge);
        ::_exit(0);
    }
    // Kill it once the new file is well on its way, long before it could be complete.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (largestTemporary(folder, "FD.DEF") < (off_t{16} << 20) &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const off_t reached = largestTemporary(folder, "FD.DEF");
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the write finished before the kill";
    EXPECT_GE(reached, off_t{16} << 20);
    EXPECT_EQ(ReadWhole(path), old);
}

}  // namespace
}  // namespace fd::test
