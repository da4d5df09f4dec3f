/*
 * Checks that SodiumSecrets gives protected texts back and which key files it accepts, using real
 * files. The fixture points XDG_CONFIG_HOME into a temporary folder, so a test starts without a
 * key and the first protect creates one there. Where a test builds a second SodiumSecrets, it
 * checks what the key file holds rather than what an object remembers.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>

#include "ScopedEnv.h"
#include "platform/posix/SodiumSecrets.h"
#include "support/TempFolder.h"

namespace fd::test {
namespace {

bool isBase64(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // may hold.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/' || c == '=';
    });
}

class SodiumSecretsTest : public ::testing::Test {
  protected:
    std::string keyFile() const { return folder.at("config/fragdeck/secret.key"); }

    // Must stay declared before config, whose initialiser uses it; on destruction the variable is
    // restored before the folder goes.
    TempFolder folder;
    ScopedEnv config{"XDG_CONFIG_HOME", folder.at("config")};
};

TEST_F(SodiumSecretsTest, ProtectedTextsComeBackAsTheyWere) {
    SodiumSecrets secrets;
    // Covers empty text, bytes that are not valid UTF-8 together with a line end, and a long text;
    // each must come out as base64 without line breaks.
    for (const std::string& text : {std::string(), std::string("rcon"), std::string("two words"),
                                    std::string("\xe9t\xe9:\r\n"), std::string(500, 'p')}) {
        const auto sealed = secrets.protect(text);
        ASSERT_TRUE(sealed.has_value());
        EXPECT_TRUE(isBase64(*sealed)) << *sealed;
        EXPECT_EQ(secrets.unprotect(*sealed), text);
        EXPECT_EQ(SodiumSecrets().unprotect(*sealed), text) << "the key must persist";
    }
}

TEST_F(SodiumSecretsTest, TheSameTextProtectsDifferentlyEachTime) {
    SodiumSecrets secrets;
    // Equal results would reveal that two saved passwords are the same. Two failed calls would
    // also compare equal, so the check catches those too.
    EXPECT_NE(secrets.protect("password"), secrets.protect("password"));
}

TEST_F(SodiumSecretsTest, TamperedGarbageOrForeignTextGivesNothing) {
    SodiumSecrets secrets;
    const std::string sealed = *secrets.protect("password");
    std::string flipped = sealed;
    // Picks a letter that surely differs and is still base64, so the text must be refused for its
    // content and not for its form.
    flipped[10] = flipped[10] == 'A' ? 'B' : 'A';
    // From here on a new object finds another folder and creates its own key there, which makes
    // the text below foreign to secrets.
    const ScopedEnv otherUser("XDG_CONFIG_HOME", folder.at("other"));
    const std::string foreign = *SodiumSecrets().protect("password");
    // Four base64 characters carry three bytes, so the second and third entries are one group too
    // short and one too long. The trailing line end must be refused as well, not skipped.
    for (const std::string& text :
         {flipped, sealed.substr(0, sealed.size() - 4), sealed + "AAAA", std::string(),
          std::string("not base64 at all!"), std::string("AAAA"), sealed + "\r\n", foreign}) {
        EXPECT_FALSE(secrets.unprotect(text).has_value()) << text;
    }
}

TEST_F(SodiumSecretsTest, KeyFileIsCreatedPrivateOnFirstProtection) {
    SodiumSecrets secrets;
    EXPECT_FALSE(secrets.unprotect("AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"));
    EXPECT_FALSE(std::filesystem::exists(keyFile())) << "reading alone creates no key";

    ASSERT_TRUE(secrets.protect("password").has_value());
    struct stat st {};
    ASSERT_EQ(::stat(keyFile().c_str(), &st), 0);
    // The mask drops the file type but keeps the setuid, setgid and sticky bits, so the mode must
    // be exactly 0600.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(st.st_size, 32);
    // Also shows that no temporary file is left beside the key.
    EXPECT_EQ(folder.entries("config/fragdeck"), std::vector<std::string>{"secret.key"});
}

TEST_F(SodiumSecretsTest, ABrokenKeyFileIsNeitherUsedNorReplaced) {
    std::filesystem::create_directories(folder.at("config/fragdeck"));
    PutFile(keyFile(), "too short");
    SodiumSecrets secrets;
    EXPECT_FALSE(secrets.protect("password").has_value());
    // Still the 9 bytes of "too short"; a newly written key would be 32.
    EXPECT_EQ(std::filesystem::file_size(keyFile()), 9u);
}

TEST_F(SodiumSecretsTest, AKeyOthersMayReadIsMadePrivateAndStillUsed) {
    SodiumSecrets secrets;
    const std::string sealed = *secrets.protect("password");
    ::chmod(keyFile().c_str(), 0644);
    // The only call between the two mode changes, so reading alone must tighten the permissions.
    EXPECT_EQ(secrets.unprotect(sealed), "password");
    struct stat st {};
    ASSERT_EQ(::stat(keyFile().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

TEST_F(SodiumSecretsTest, AKeyOfAnotherUserIsNotUsed) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can give a file to another user";
    }
    SodiumSecrets secrets;
    const std::string sealed = *secrets.protect("password");
    // Root can read the file whoever owns it, so a refusal must come from checking the owner. The
    // object has already used this key, so it also has to look at the file again.
    ASSERT_EQ(::chown(keyFile().c_str(), 65534, 65534), 0);
    EXPECT_FALSE(secrets.unprotect(sealed).has_value());
    EXPECT_FALSE(secrets.protect("password").has_value());
}

// Whatever stands at the key's place, protecting answers at once; a named pipe that the old
// code blocked on is opened from this side as well, so that a failing run still ends.
TEST_F(SodiumSecretsTest, OnlyARegularFileIsAKeyAndNothingElseHangsOrIsFollowed) {
    std::filesystem::create_directories(folder.at("config/fragdeck"));
    const std::string goodKey = folder.at("good.key");
    // Right length and mode, so the symbolic link is the only reason left to refuse it.
    PutFile(goodKey, std::string(32, 'k'));
    ::chmod(goodKey.c_str(), 0600);
    const std::vector<std::function<void()>> places = {
        [&] { ASSERT_EQ(::symlink(goodKey.c_str(), keyFile().c_str()), 0); },
        [&] { ASSERT_EQ(::mkdir(keyFile().c_str(), 0700), 0); },
        [&] { ASSERT_EQ(::mkfifo(keyFile().c_str(), 0600), 0); },
    };
    for (size_t i = 0; i < places.size(); ++i) {
        // Removes the link itself, not its target; on the first round there is nothing to remove,
        // which is no error.
        std::filesystem::remove(keyFile());
        places[i]();
        auto protecting =
            std::async(std::launch::async, [this] { return SodiumSecrets().protect("password"); });
        // Opening a pipe for reading blocks until a writer appears. The future would then never
        // become ready, and get below would wait forever, so the other end is opened to release
        // it.
        if (protecting.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            ADD_FAILURE() << "protecting hung on case " << i;
            ::close(::open(keyFile().c_str(), O_WRONLY | O_NONBLOCK));
        }
        EXPECT_FALSE(protecting.get().has_value()) << "case " << i;
        // symlink_status doesn't follow links, so a link to the good key is not mistaken for a
        // regular file put in its place.
        EXPECT_FALSE(std::filesystem::is_regular_file(std::filesystem::symlink_status(keyFile())))
            << "case " << i;
    }
}

TEST(SecretKeyFileTest, FollowsXdgConfigHomeElseHome) {
    struct Case {
        std::optional<std::string> xdg;
        std::string expected;
    };
    // Only an absolute path is used; unset, empty and relative values all fall back to .config
    // under HOME.
    const std::vector<Case> cases = {
        {std::string("/xdg/config"), "/xdg/config/fragdeck/secret.key"},
        {std::nullopt, "/home/player/.config/fragdeck/secret.key"},
        {std::string(""), "/home/player/.config/fragdeck/secret.key"},
        {std::string("relative/config"), "/home/player/.config/fragdeck/secret.key"},
    };
    const ScopedEnv home("HOME", std::string("/home/player"));
    for (const Case& c : cases) {
        const ScopedEnv xdg("XDG_CONFIG_HOME", c.xdg);
        EXPECT_EQ(SecretKeyFile(), c.expected) << c.xdg.value_or("(unset)");
    }
}

}  // namespace
}  // namespace fd::test
