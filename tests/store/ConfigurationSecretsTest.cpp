#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConfigurationFixture.h"

namespace fd::test {
namespace {

const char* const kUnreadable =
    "A saved password could not be read on this account; it is kept as saved and is used again "
    "once C:\\Users\\Player\\AppData\\Roaming\\Fragdeck\\secret.key can be read.";
const char* const kUnprotected =
    "The password was not saved: it cannot be protected on this account.";

// Both boxes start filled, so a plain save gives two protected lines; tests that need an empty
// password clear the box themselves.
class ConfigurationSecretsTest : public ConfigurationTest {
  protected:
    ConfigurationSecretsTest() {
        main("con_pass").setText("letmein");
        main("password").setText("opensesame");
    }
};

TEST_F(ConfigurationSecretsTest, PasswordsAreSavedProtectedAndComeBack) {
    ASSERT_TRUE(SaveConfiguration(forms, services, kFile));
    const std::string bytes = doubles.files.contents(kFile);
    // The whole file is searched, so a password in clear on some other line would fail too.
    EXPECT_EQ(bytes.find("letmein"), std::string::npos);
    EXPECT_EQ(bytes.find("opensesame"), std::string::npos);
    // The marker stands in front of the protected text: "letmein" reversed is "niemtel".
    EXPECT_EQ(savedLines()[8], std::string(kProtectedMarker) + "niemtel");
    EXPECT_EQ(savedLines()[19], std::string(kProtectedMarker) + "emasesnepo");

    Forms loaded;
    connect(loaded);
    LoadConfiguration(loaded, services, kFile);
    EXPECT_EQ(loaded.Fragdeck.control("con_pass").text(), "letmein");
    EXPECT_EQ(loaded.Fragdeck.control("password").text(), "opensesame");
}

TEST_F(ConfigurationSecretsTest, AnEmptyPasswordIsAnEmptyLine) {
    main("con_pass").setText("");
    ASSERT_TRUE(SaveConfiguration(forms, services, kFile));
    EXPECT_EQ(savedLines()[8], "");
}

TEST_F(ConfigurationSecretsTest, APasswordInClearStillLoads) {
    ASSERT_TRUE(SaveConfiguration(forms, services, kFile));
    std::vector<std::string> lines = savedLines();
    // Without the marker a line is taken as the password itself, and the blanks around " spaced "
    // survive because nothing is trimmed.
    lines[8] = "old secret";
    lines[19] = " spaced ";
    doubles.files.addFile(kFile, FileOf(lines));
    LoadConfiguration(forms, services, kFile);
    EXPECT_EQ(main("con_pass").text(), "old secret");
    EXPECT_EQ(main("password").text(), " spaced ");
    EXPECT_TRUE(doubles.dialogs.messages.empty());
}

TEST_F(ConfigurationSecretsTest, APasswordThatCannotBeReadIsKeptAndToldOnce) {
    ASSERT_TRUE(SaveConfiguration(forms, services, kFile));
    // Changed after the save, so the checks can tell a box left alone from one that was filled or
    // cleared by the load. Two lines fail to read, yet one message is expected.
    main("con_pass").setText("typed");
    main("password").setText("");
    doubles.secrets.fail = true;
    LoadConfiguration(forms, services, kFile);
    EXPECT_EQ(main("con_pass").text(), "typed");
    EXPECT_EQ(main("password").text(), "");
    EXPECT_EQ(doubles.dialogs.messages, std::vector<std::string>{kUnreadable});
}

// Another account's key, or one this account cannot read now: the passwords stay as saved until
// their boxes are typed in, so a save does not wipe them.
TEST_F(ConfigurationSecretsTest, APasswordThatCannotBeReadIsSavedBackAsReadUntilItsBoxChanges) {
    ASSERT_TRUE(SaveConfiguration(forms, services, kFile));
    const std::vector<std::string> read = savedLines();
    doubles.secrets.fail = true;
    LoadConfiguration(forms, services, kFile);
    // A change elsewhere proves that the file was written anew and not just left as it was.
    main("level").setText("e3m2");
    ASSERT_TRUE(SaveConfiguration(forms, services, kFile));
    EXPECT_EQ(savedLines()[8], read[8]);
    EXPECT_EQ(savedLines()[19], read[19]);
    EXPECT_EQ(savedLines()[2], "e3m2");

    doubles.secrets.fail = false;
    main("password").setText("typed anew");
    ASSERT_TRUE(SaveConfiguration(forms, services, kFile));
    EXPECT_EQ(savedLines()[8], read[8]) << "its box was not touched";
    EXPECT_EQ(savedLines()[19], std::string(kProtectedMarker) + "wena depyt");
}

TEST_F(ConfigurationSecretsTest, LoadingAnotherConfigurationReplacesAPasswordKeptAsRead) {
    ASSERT_TRUE(SaveConfiguration(forms, services, kFile));
    const std::string other = "C:\\Games\\Quake\\Fragdeck\\other.fdc";
    main("con_pass").setText("");
    main("password").setText("");
    ASSERT_TRUE(SaveConfiguration(forms, services, other));
    // Both loads run with reading switched off. The first keeps two unreadable lines; the second
    // finds empty ones, which must take their place, or the save would put the first
    // configuration's passwords back.
    doubles.secrets.fail = true;
    LoadConfiguration(forms, services, kFile);
    LoadConfiguration(forms, services, other);
    ASSERT_TRUE(SaveConfiguration(forms, services, kFile));
    EXPECT_EQ(savedLines()[8], "");
    EXPECT_EQ(savedLines()[19], "");
}

TEST_F(ConfigurationSecretsTest, APasswordThatCannotBeProtectedIsNotSavedAndToldOnce) {
    // No load came before, so there is no earlier line to fall back on. The save still succeeds
    // and leaves the two lines empty instead of writing the passwords in clear; keeping them as
    // lines holds the count at 120 and every later line in its place.
    doubles.secrets.fail = true;
    ASSERT_TRUE(SaveConfiguration(forms, services, kFile));
    EXPECT_EQ(savedLines()[8], "");
    EXPECT_EQ(savedLines()[19], "");
    EXPECT_EQ(doubles.dialogs.messages, std::vector<std::string>{kUnprotected});
    EXPECT_EQ(savedLines().size(), 120u);
}

}  // namespace
}  // namespace fd::test
