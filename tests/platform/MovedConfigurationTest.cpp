/*
 * Saves the shared example configuration through the POSIX file system and sodium secrets, then
 * compares the result line by line with the stored example file. A mismatch means that the saved
 * format and the example have parted.
 */
#include <gtest/gtest.h>

#include "MovedConfiguration.h"
#include "platform/posix/PosixFileSystem.h"
#include "platform/posix/SodiumSecrets.h"
#include "store/ConfigurationFile.h"
#include "support/Doubles.h"
#include "support/TempFolder.h"

namespace fd::test {
namespace {

// The file the Windows tests load is what Linux saves today, passwords aside: each is
// protected anew with a fresh nonce.
TEST(MovedConfiguration, TheExampleFileIsWhatLinuxSaves) {
    TempFolder folder;
    TestServices doubles;
    PosixFileSystem files;
    SodiumSecrets secrets(folder.at("secret.key"));
    Services services{files,          doubles.processes, secrets,
                      doubles.random, doubles.dialogs,   doubles.timers,
                      doubles.quit,   doubles.pictures,  doubles.work};
    Forms forms;
    ConnectConfigurationHandlers(forms, services);
    SetMovedConfiguration(forms);

    ASSERT_TRUE(SaveConfiguration(forms, services, folder.at("moved.fdc")));

    const auto saved = files.readLines(folder.at("moved.fdc"));
    const auto example = files.readLines(FRAGDECK_MOVED_CONFIGURATION);
    ASSERT_TRUE(saved.has_value());
    ASSERT_TRUE(example.has_value());
    // Equal line counts are required first, since the loop uses one index for both files.
    ASSERT_EQ(saved->size(), example->size());
    for (size_t i = 0; i < saved->size(); ++i) {
        if (IsPasswordLine(i)) {
            // rfind with position 0 can match only at the start, which makes this a prefix test.
            EXPECT_EQ((*saved)[i].rfind(kProtectedMarker, 0), 0u) << "line " << i + 1;
            EXPECT_EQ((*example)[i].rfind(kProtectedMarker, 0), 0u) << "line " << i + 1;
        } else {
            EXPECT_EQ((*saved)[i], (*example)[i]) << "line " << i + 1;
        }
    }
}

}  // namespace
}  // namespace fd::test
