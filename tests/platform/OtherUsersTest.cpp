// Writes into folders another local user can write, with that user acting at the same time:
// links made by that user and temporaries watched by that user.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "core/Forms.h"
#include "launch/RunGame.h"
#include "platform/posix/PosixFileSystem.h"
#include "support/Doubles.h"
#include "support/OrdinaryUser.h"
#include "support/TempFolder.h"

namespace fd::test {
namespace {

using Names = std::vector<std::string>;

constexpr uid_t kPlayer = 65534;
constexpr uid_t kOtherUser = 65533;
constexpr const char* kNotes = "the player's own notes\n";

class OtherUsersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!CanActAsAnotherUser()) {
            GTEST_SKIP() << "acting as two users needs root";
        }
        // Both users reach what lies below.
        ::chmod(folder.path().c_str(), 0755);
        ::mkdir(folder.at("home").c_str(), 0755);
        PutFile(folder.at("home/notes.txt"), kNotes);
    }

    std::string notes() const { return folder.at("home/notes.txt"); }

    // The player, whose home is the folder home.
    WriteResult writeAsPlayer(const std::string& path, const WriteOptions& options = {}) {
        const std::string outcome = AsOrdinaryUser(folder.at("home"), [&] {
            const WriteResult result = files.writeText(path, "exec start\r\n", options);
            return (result.ok ? "1" : "0") + result.error;
        });
        return WriteResult{outcome.front() == '1', outcome.substr(1)};
    }

    static void linkAsAnotherUser(const std::string& target, const std::string& link) {
        AsAnotherUser([&] { return std::to_string(::symlink(target.c_str(), link.c_str())); });
    }

    TempFolder folder;
    PosixFileSystem files;
};

// A game folder anyone may write (1777) or one that belongs to the other user: that user's link
// there, whether it names the file or a folder on the way, is never followed; the player's own
// link in the same place is.
TEST_F(OtherUsersTest, ALinkMadeByAnotherUserIsNotFollowed) {
    struct Case {
        std::string name;
        bool folderOfTheOtherUser;
        std::string link;     // below game/id1
        std::string written;  // below game/id1
        bool playersLink;
    };
    const std::vector<Case> cases = {
        {"the file, sticky folder", false, "FD.cfg", "FD.cfg", false},
        {"the file, the other user's folder", true, "FD.cfg", "FD.cfg", false},
        {"a folder on the way", false, "home", "home/notes.txt", false},
        {"the player's own link", false, "FD.cfg", "FD.cfg", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder.at("game"));
        PutFile(notes(), kNotes);
        std::filesystem::create_directories(folder.at("game/id1"));
        const std::string id1 = folder.at("game/id1");
        if (c.folderOfTheOtherUser) {
            ASSERT_EQ(::chown(id1.c_str(), kOtherUser, kOtherUser), 0);
            ::chmod(id1.c_str(), 0777);
        } else {
            ::chmod(id1.c_str(), 01777);
        }
        const std::string target = c.written == "FD.cfg" ? notes() : folder.at("home");
        const std::string link = id1 + "/" + c.link;
        if (c.playersLink) {
            ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
            ASSERT_EQ(::lchown(link.c_str(), kPlayer, kPlayer), 0);
        } else {
            linkAsAnotherUser(target, link);
        }

        const WriteResult result = writeAsPlayer(id1 + "/" + c.written);

        if (c.playersLink) {
            EXPECT_TRUE(result.ok) << result.error;
            EXPECT_EQ(ReadWhole(notes()), "exec start\r\n");
        } else {
            EXPECT_FALSE(result.ok);
            EXPECT_EQ(result.error, kForeignLinkReason);
            EXPECT_EQ(ReadWhole(notes()), kNotes);
        }
        EXPECT_EQ(std::filesystem::read_symlink(link), target);
        EXPECT_EQ(folder.entries("game/id1"), Names{c.link});
        EXPECT_EQ(folder.entries("home"), Names{"notes.txt"});
    }
}

// Waits up to five seconds for a file to appear.
bool appears(const std::string& path) {
    for (int i = 0; i < 500; ++i) {
        if (::access(path.c_str(), F_OK) == 0) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// The other user, owning the game folder, puts a file the player may replace in the script's
// place and a link to the player's notes in its place by turns, as fast as it can: whatever
// moment the swap hits, no write of the player reaches the notes.
TEST_F(OtherUsersTest, ALinkSwappedInDuringTheWriteCannotRedirectIt) {
    const std::string id1 = folder.at("game/id1");
    std::filesystem::create_directories(id1);
    ASSERT_EQ(::chown(id1.c_str(), kOtherUser, kOtherUser), 0);
    ::chmod(id1.c_str(), 0777);
    const std::string script = id1 + "/FD.cfg";
    const std::string spare = id1 + "/spare";
    const std::string target = notes();
    {
        const AnotherUsersLoop swapper([&] {
            const int fd = ::open(spare.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, 0666);
            ::fchmod(fd, 0666);
            ::close(fd);
            ::rename(spare.c_str(), script.c_str());
            ::symlink(target.c_str(), spare.c_str());
            ::rename(spare.c_str(), script.c_str());
        });
        ASSERT_TRUE(appears(script));
        const std::string refused = AsOrdinaryUser(folder.at("home"), [&] {
            int count = 0;
            for (int i = 0; i < 5000 && count < 50; ++i) {
                count += files.writeText(script, "exec start\r\n").error == kForeignLinkReason;
            }
            return std::to_string(count);
        });
        EXPECT_GT(std::stoi(refused), 0) << "the swaps never met a write";
    }
    EXPECT_EQ(ReadWhole(notes()), kNotes);
    EXPECT_EQ(folder.entries("home"), Names{"notes.txt"});
}

// Run stops at the other user's link with the save's message, and starts no game.
TEST_F(OtherUsersTest, ALaunchThroughAnotherUsersLinkStopsAtIt) {
    const std::string game = folder.at("game");
    std::filesystem::create_directories(game + "/id1");
    PutFile(game + "/quake", "");
    ::chmod((game + "/id1").c_str(), 01777);
    linkAsAnotherUser(notes(), game + "/id1/FD.cfg");
    TestServices doubles;
    const std::string outcome = AsOrdinaryUser(folder.at("home"), [&] {
        Forms forms;
        forms.Settings.control("QuakeDir").setText(game + "/quake");
        forms.Settings.control("fd_cfgs").setText(folder.at("home"));
        const bool launched = RunGame(forms, doubles.servicesWith(files, doubles.processes));
        std::string told = launched ? "launched" : "stopped";
        for (const std::string& message : doubles.dialogs.messages) {
            told += "|" + message;
        }
        return told + "|" + std::to_string(doubles.processes.starts.size());
    });
    EXPECT_EQ(outcome,
              "stopped|Could not save " + game + "/id1/FD.cfg: " + kForeignLinkReason + ".|0");
    EXPECT_EQ(ReadWhole(notes()), kNotes);
}

// The other user watches the player's game folder and opens every file the moment it is
// created: a temporary that holds a password must refuse it from that moment on.
TEST_F(OtherUsersTest, AnotherUserCannotOpenATemporaryAsItIsCreated) {
    const std::string id1 = folder.at("home/game/id1");
    std::filesystem::create_directories(id1);
    ::mkdir(folder.at("spy").c_str(), 0755);
    ASSERT_EQ(::chown(folder.at("spy").c_str(), kOtherUser, kOtherUser), 0);
    const std::string ready = folder.at("spy/ready");
    const std::string opened = folder.at("spy/opened");
    {
        const AnotherUsersLoop watcher([&] {
            const int watch = ::inotify_init1(IN_CLOEXEC);
            if (watch < 0 || ::inotify_add_watch(watch, id1.c_str(), IN_CREATE) < 0) {
                return;
            }
            PutFile(ready, "");
            alignas(inotify_event) char events[4096];
            for (;;) {
                const ssize_t n = ::read(watch, events, sizeof events);
                for (ssize_t at = 0; at < n;) {
                    const auto* event = reinterpret_cast<const inotify_event*>(events + at);
                    const std::string path = id1 + "/" + event->name;
                    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
                    if (fd >= 0) {
                        PutFile(opened, event->name);
                        ::close(fd);
                    }
                    at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                }
            }
        });
        ASSERT_TRUE(appears(ready));
        WriteOptions password;
        password.durable = false;
        password.ownerOnly = true;
        AsOrdinaryUser(folder.at("home"), [&] {
            for (int i = 0; i < 1000; ++i) {
                files.writeText(id1 + "/FD.cfg", "rcon_password secret\r\n", password);
            }
            return std::string();
        });
    }
    EXPECT_EQ(ReadWhole(opened), "") << "the other user opened a temporary";
    EXPECT_EQ(folder.entries("home/game/id1"), Names{"FD.cfg"});
}

}  // namespace
}  // namespace fd::test
