/*
 * Loads a configuration saved on Linux through the Windows file system and DPAPI secrets, then
 * saves it again and compares the two files. File access and password protection are real, while
 * processes, dialogs, timers and the other services are doubles, which lets the tests read the
 * messages shown. Handlers are connected to a set of forms before a configuration is loaded into
 * it.
 */
#include <gtest/gtest.h>

#include "MovedConfiguration.h"
#include "WindowsTempFolder.h"
#include "platform/windows/DpapiSecrets.h"
#include "platform/windows/WindowsFileSystem.h"
#include "store/ConfigurationFile.h"
#include "support/Doubles.h"

namespace fd::test {
namespace {

class MovedConfigurationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The tests work on a copy in the temporary folder, so the stored sample is never written
        // to.
        PutFile(folder.at("moved.fdc"), ReadWhole(FRAGDECK_MOVED_CONFIGURATION));
        ConnectConfigurationHandlers(forms, services);
        forms.Fragdeck.GAME = 1;  // as start-up leaves it
    }

    std::vector<std::string> linesOf(const std::string& path) {
        // An unreadable file gives no lines, just like an empty one, so callers must check the
        // count too.
        return files.readLines(path).value_or(std::vector<std::string>());
    }

    WindowsTempFolder folder;
    TestServices doubles;
    WindowsFileSystem files;
    DpapiSecrets secrets;
    // Built from the members above, so it has to be declared after them.
    Services services{files,          doubles.processes, secrets,
                      doubles.random, doubles.dialogs,   doubles.timers,
                      doubles.quit,   doubles.pictures,  doubles.work};
    Forms forms;
};

// Every value comes back: saved again here, the file is the Linux one line for line. The
// passwords, protected with another system's key, are told once and kept as they were saved.
TEST_F(MovedConfigurationTest, AFileSavedOnLinuxLoadsWithAllItsOtherValues) {
    LoadConfiguration(forms, services, folder.at("moved.fdc"));

    // Exactly one message, however many passwords could not be read.
    EXPECT_EQ(doubles.dialogs.messages,
              std::vector<std::string>{
                  "A saved password could not be read on this account; it is kept as saved and "
                  "is used again once " +
                  secrets.keyLocation() + " can be read."});
    EXPECT_NE(secrets.keyLocation().find("\\Microsoft\\Protect"), std::string::npos);
    EXPECT_EQ(forms.Fragdeck.control("hostname").text(), "Caf\xe9 \xc4rger's frags");
    // Leading, trailing and doubled blanks are part of the value and must not be trimmed.
    EXPECT_EQ(forms.Fragdeck.control("misc").text(), " +set  sv_gravity 600 ");
    EXPECT_EQ(forms.dmflags.dflags, 20);
    EXPECT_EQ(forms.Fragdeck.gctemp, 5);
    // The form shows no password, yet the comparison below requires the saved file to keep the
    // original protected text.
    EXPECT_EQ(forms.Fragdeck.control("con_pass").text(), "");
    ASSERT_TRUE(SaveConfiguration(forms, services, folder.at("back.fdc")));
    const auto fromLinux = linesOf(folder.at("moved.fdc"));
    const auto back = linesOf(folder.at("back.fdc"));
    // Without the fixed count, two files that both failed to read would compare as equal.
    ASSERT_EQ(back.size(), 120u);
    ASSERT_EQ(fromLinux.size(), back.size());
    EXPECT_EQ(back, fromLinux);
}

TEST_F(MovedConfigurationTest, RetypedPasswordsAreSavedWithTheSystemsProtectionAndComeBack) {
    LoadConfiguration(forms, services, folder.at("moved.fdc"));
    forms.Fragdeck.control("con_pass").setText("letmein");
    forms.Fragdeck.control("password").setText("open sesame");
    ASSERT_TRUE(SaveConfiguration(forms, services, folder.at("back.fdc")));
    const std::string bytes = ReadWhole(folder.at("back.fdc"));
    // Neither password may stand in the file as plain text.
    EXPECT_EQ(bytes.find("letmein"), std::string::npos);
    EXPECT_EQ(bytes.find("open sesame"), std::string::npos);

    // The first load has already left its message about unreadable passwords; only those of the
    // second load should count.
    doubles.dialogs.messages.clear();
    // Fresh forms, so the values checked below can come only from the saved file and not from the
    // earlier setText calls.
    Forms next;
    ConnectConfigurationHandlers(next, services);
    LoadConfiguration(next, services, folder.at("back.fdc"));
    EXPECT_TRUE(doubles.dialogs.messages.empty());
    EXPECT_EQ(next.Fragdeck.control("con_pass").text(), "letmein");
    EXPECT_EQ(next.Fragdeck.control("password").text(), "open sesame");
    EXPECT_EQ(next.Fragdeck.control("hostname").text(), "Caf\xe9 \xc4rger's frags");
}

}  // namespace
}  // namespace fd::test
