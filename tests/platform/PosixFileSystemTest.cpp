/*
 * Covers what PosixFileSystem does with POSIX modes, links, leftover temporaries, long names,
 * masks and pipes. Tests prepare a new temporary folder with raw system calls, act through files,
 * then look at bytes, modes, link texts and folder listings, so a stray temporary shows up as an
 * extra entry. Where permissions matter the action runs through AsOrdinaryUser, since root passes
 * over file modes. Process-wide settings such as the umask, the file size limit and a signal
 * handler are put back after use, as later tests may share the process.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/posix/PosixFileSystem.h"
#include "support/OrdinaryUser.h"
#include "support/TempFolder.h"

namespace fd::test {
namespace {

using Names = std::vector<std::string>;

// Makes writes beyond a size fail with EFBIG, which root cannot bypass as it can file modes.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limited = saved_;
        // Lowering the soft limit alone lets the destructor raise it again without privileges.
        limited.rlim_cur = bytes;
        // Passing the limit sends SIGXFSZ, which ends the process by default; ignored, the write
        // returns EFBIG instead.
        oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::signal(SIGXFSZ, oldHandler_);
    }

  private:
    rlimit saved_{};
    sighandler_t oldHandler_;
};

// lstat describes a link itself rather than its target, and a missing path gives 0, a value no
// case here expects.
mode_t modeOf(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

std::string linkOf(const std::string& path) {
    char target[4096];
    const ssize_t n = ::readlink(path.c_str(), target, sizeof target);
    // readlink adds no terminating zero, so the length comes from n.
    return n < 0 ? std::string() : std::string(target, static_cast<size_t>(n));
}

// A process id that ran and no longer does.
pid_t deadProcess() {
    // The child leaves by _exit, which skips the exit handlers and buffered output copied from the
    // parent. It is then reaped, because a zombie would still count as an existing process.
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    return child;
}

class PosixFileSystemTest : public ::testing::Test {
  protected:
    // The write as an ordinary user, where file modes bind.
    WriteResult writeAsUser(const std::string& path, const std::string& bytes) {
        // The action hands back one string, so the result is packed as a digit and the error text:
        // "0Permission denied" turns back into ok false with the error "Permission denied".
        const std::string outcome = AsOrdinaryUser(folder.path(), [&] {
            const WriteResult result = files.writeText(path, bytes);
            return (result.ok ? "1" : "0") + result.error;
        });
        return WriteResult{outcome.front() == '1', outcome.substr(1)};
    }

    TempFolder folder;
    PosixFileSystem files;
};

// An engine found at first start must be one the player can start: its mode says so, through a
// link too; a link whose target is gone names none.
TEST_F(PosixFileSystemTest, AProgramIsAFileThatMayBeStarted) {
    PutFile(folder.at("quakespasm"), "#!/bin/sh\n");
    PutFile(folder.at("notes"), "");
    ::chmod(folder.at("quakespasm").c_str(), 0755);
    ::chmod(folder.at("notes").c_str(), 0644);
    ::symlink("quakespasm", folder.at("linked").c_str());
    ::symlink("gone", folder.at("dangling").c_str());
    ::mkdir(folder.at("folder").c_str(), 0755);
    const std::string answers = AsOrdinaryUser(folder.path(), [&] {
        std::string seen;
        // One digit per name, in this order: the program and the link to it give 1; notes has no
        // execute bit, dangling has no target, and folder has execute bits but is no file, so the
        // answer is 11000.
        for (const char* name : {"quakespasm", "linked", "notes", "dangling", "folder"}) {
            seen += files.isProgram(folder.at(name)) ? "1" : "0";
        }
        return seen;
    });
    EXPECT_EQ(answers, "11000");
}

TEST_F(PosixFileSystemTest, WriteFailingMidwayKeepsTheOldFileAndNoTemporary) {
    PutFile(folder.at("FD.DEF"), "old\r\n");
    bool written = true;
    {
        // The limit covers this block alone: 8192 bytes run past 1024 and fail, and the old limit
        // is back before the checks.
        FileSizeLimit limit(1024);
        written = files.writeText(folder.at("FD.DEF"), std::string(8192, 'n')).ok;
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(files.readBytes(folder.at("FD.DEF")), "old\r\n");
    EXPECT_EQ(folder.entries(), Names{"FD.DEF"});
}

TEST_F(PosixFileSystemTest, WriteOverAFolderFailsAndLeavesItAlone) {
    ::mkdir(folder.at("id1").c_str(), 0755);
    PutFile(folder.at("id1/pak0.pak"), "pak");
    EXPECT_FALSE(files.writeText(folder.at("id1"), "text"));
    EXPECT_EQ(folder.entries(), Names{"id1"});
    EXPECT_EQ(folder.entries("id1"), Names{"pak0.pak"});
}

TEST_F(PosixFileSystemTest, WriteBelowAnOrdinaryFileFails) {
    PutFile(folder.at("id1"), "not a folder");
    EXPECT_FALSE(files.writeText(folder.at("id1/FD.cfg"), "text"));
    EXPECT_EQ(files.readBytes(folder.at("id1")), "not a folder");
    EXPECT_EQ(folder.entries(), Names{"id1"});
}

TEST_F(PosixFileSystemTest, ReplacedFileKeepsItsModeAndNoTemporaryRemains) {
    PutFile(folder.at("SETTINGS.DEF"), "old");
    ::chmod(folder.at("SETTINGS.DEF").c_str(), 0640);
    ASSERT_TRUE(files.writeText(folder.at("SETTINGS.DEF"), "new"));
    struct stat st {};
    ASSERT_EQ(::stat(folder.at("SETTINGS.DEF").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(files.readBytes(folder.at("SETTINGS.DEF")), "new");
    EXPECT_EQ(folder.entries(), Names{"SETTINGS.DEF"});
}

TEST_F(PosixFileSystemTest, ANewFileGetsTheUsualModeAndAnOldOneKeepsItsOwnUnlessTightened) {
    struct Case {
        mode_t before;  // 0: no file yet
        bool ownerOnly;
        mode_t after;
    };
    // With the umask at 022 a new file gets 0666 less 022, so 0644. An ownerOnly write strips the
    // bits of group and others from the old mode, so 0751 becomes 0700 and 0664 becomes 0600;
    // other rewrites leave the mode as it was, even 0755.
    const std::vector<Case> cases = {
        {0, false, 0644},    {0, true, 0600},    {0640, false, 0640}, {0664, true, 0600},
        {0755, false, 0755}, {0751, true, 0700}, {0600, false, 0600}, {0604, false, 0604},
    };
    const mode_t savedMask = ::umask(022);
    for (const Case& c : cases) {
        const std::string path = folder.at("FD.cfg");
        ::unlink(path.c_str());
        if (c.before != 0) {
            PutFile(path, "old");
            ::chmod(path.c_str(), c.before);
        }
        WriteOptions options;
        options.ownerOnly = c.ownerOnly;
        EXPECT_TRUE(files.writeText(path, "new", options));
        EXPECT_EQ(modeOf(path), c.after) << std::oct << c.before << " " << c.ownerOnly;
    }
    ::umask(savedMask);
}

// The player's dotfiles keep their links: the new file replaces what a link finally names,
// through any number of links, relative or absolute, and a dangling one creates its target.
TEST_F(PosixFileSystemTest, ALinkIsWrittenThroughToTheFileItFinallyNames) {
    ::mkdir(folder.at("dotfiles").c_str(), 0755);
    ::mkdir(folder.at("config").c_str(), 0755);
    PutFile(folder.at("dotfiles/FD.DEF"), "old");
    ::chmod(folder.at("dotfiles/FD.DEF").c_str(), 0640);
    PutFile(folder.at("dotfiles/SETTINGS.DEF"), "old");
    // A relative target counts from the folder that holds the link: here config, so ../dotfiles
    // leads to the sibling folder.
    ASSERT_EQ(::symlink("../dotfiles/FD.DEF", folder.at("config/FD.DEF").c_str()), 0);
    // Two hops, the first absolute and the second relative: config/SETTINGS.DEF, hop,
    // dotfiles/SETTINGS.DEF.
    ASSERT_EQ(::symlink(folder.at("hop").c_str(), folder.at("config/SETTINGS.DEF").c_str()), 0);
    ASSERT_EQ(::symlink("dotfiles/SETTINGS.DEF", folder.at("hop").c_str()), 0);
    ASSERT_EQ(::symlink("../dotfiles/MAPLIST.DEF", folder.at("config/MAPLIST.DEF").c_str()), 0);
    // The temporary file goes beside the target, so the links' own folder need not be writable.
    ::chmod(folder.at("config").c_str(), 0555);

    for (const char* name : {"FD.DEF", "SETTINGS.DEF", "MAPLIST.DEF"}) {
        const WriteResult result = writeAsUser(folder.at(std::string("config/") + name), "new");
        EXPECT_TRUE(result.ok) << name << ": " << result.error;
        EXPECT_EQ(ReadWhole(folder.at(std::string("dotfiles/") + name)), "new") << name;
    }
    EXPECT_EQ(linkOf(folder.at("config/FD.DEF")), "../dotfiles/FD.DEF");
    EXPECT_EQ(linkOf(folder.at("config/SETTINGS.DEF")), folder.at("hop"));
    EXPECT_EQ(linkOf(folder.at("hop")), "dotfiles/SETTINGS.DEF");
    EXPECT_EQ(linkOf(folder.at("config/MAPLIST.DEF")), "../dotfiles/MAPLIST.DEF");
    EXPECT_EQ(modeOf(folder.at("dotfiles/FD.DEF")), 0640u);
    EXPECT_EQ(folder.entries("config"), (Names{"FD.DEF", "MAPLIST.DEF", "SETTINGS.DEF"}));
    EXPECT_EQ(folder.entries("dotfiles"), (Names{"FD.DEF", "MAPLIST.DEF", "SETTINGS.DEF"}));
}

TEST_F(PosixFileSystemTest, ALinkToAFileTheUserCannotWriteChangesNothing) {
    PutFile(folder.at("locked.cfg"), "old");
    ::chmod(folder.at("locked.cfg").c_str(), 0444);
    ASSERT_EQ(::symlink("locked.cfg", folder.at("FD.cfg").c_str()), 0);
    // Replacing a file by rename asks for write permission on its folder, not on the file, so a
    // read-only target has to be refused by a check of its own.
    const WriteResult result = writeAsUser(folder.at("FD.cfg"), "new");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, std::strerror(EACCES));
    EXPECT_EQ(linkOf(folder.at("FD.cfg")), "locked.cfg");
    EXPECT_EQ(ReadWhole(folder.at("locked.cfg")), "old");
    EXPECT_EQ(folder.entries(), (Names{"FD.cfg", "locked.cfg"}));
}

TEST_F(PosixFileSystemTest, LinksInALoopFailTheWriteAndStayLinks) {
    // a.cfg leads to b.cfg and back, so following them has to end in an error rather than go on
    // for ever.
    ASSERT_EQ(::symlink("b.cfg", folder.at("a.cfg").c_str()), 0);
    ASSERT_EQ(::symlink("a.cfg", folder.at("b.cfg").c_str()), 0);
    const WriteResult result = files.writeText(folder.at("a.cfg"), "new");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, std::strerror(ELOOP));
    EXPECT_EQ(linkOf(folder.at("a.cfg")), "b.cfg");
    EXPECT_EQ(linkOf(folder.at("b.cfg")), "a.cfg");
    EXPECT_EQ(folder.entries(), (Names{"a.cfg", "b.cfg"}));
}

// A write killed midway leaves its temporary file; the next write of that file removes it once
// its writer is gone, and leaves those of running writers, of other files and of other users
// alone.
TEST_F(PosixFileSystemTest, TheNextWriteRemovesTheTemporaryOfAKilledWrite) {
    const std::string dead = std::to_string(deadProcess());
    const std::string running = std::to_string(::getpid());
    // A temporary is named by a dot, the target's name, the writer's process id, a number and
    // .tmp. The two of the dead writer for FD.DEF must go. The rest stay: one has a running
    // writer, one belongs to MAPLIST.DEF, and .FD.DEF.notes.tmp has no process id and number in
    // it.
    const Names leftovers = {".FD.DEF." + dead + "-1.tmp", ".FD.DEF." + dead + "-12.tmp",
                             ".FD.DEF." + running + "-3.tmp", ".MAPLIST.DEF." + dead + "-1.tmp",
                             ".FD.DEF.notes.tmp"};
    for (const std::string& name : leftovers) {
        PutFile(folder.at(name), "part");
    }
    const std::string othersFile = ".FD.DEF." + dead + "-7.tmp";
    PutFile(folder.at(othersFile), "someone else's");
    ASSERT_EQ(::chown(folder.at(othersFile).c_str(), ::geteuid() + 1, ::getegid()) == 0,
              ::geteuid() == 0);
    ASSERT_TRUE(files.writeText(folder.at("FD.DEF"), "whole"));
    Names kept = {".FD.DEF." + running + "-3.tmp", ".FD.DEF.notes.tmp",
                  ".MAPLIST.DEF." + dead + "-1.tmp", "FD.DEF"};
    // Giving a file away takes root. As root the file now has another owner and stays; otherwise
    // the chown failed, so it is still the tester's own leftover of a dead writer and is removed.
    if (::geteuid() == 0) {
        kept.insert(kept.begin() + 1, othersFile);
    }
    EXPECT_EQ(folder.entries(), kept);
    EXPECT_EQ(ReadWhole(folder.at("FD.DEF")), "whole");
}

TEST_F(PosixFileSystemTest, NamesAsLongAsTheSystemAllowsCanBeWritten) {
    // 251 plus 4 makes 255 bytes, the usual limit for one name. A temporary that added its process
    // id and .tmp to the full name would be too long, so it has to be named by less than that.
    const std::string name = std::string(251, 'n') + ".fdc";
    ASSERT_TRUE(files.writeText(folder.at(name), "long"));
    EXPECT_EQ(files.readBytes(folder.at(name)), "long");
    EXPECT_EQ(folder.entries(), Names{name});
}

TEST_F(PosixFileSystemTest, DeletingAFolderFailsAndKeepsIt) {
    ::mkdir(folder.at("maps").c_str(), 0755);
    EXPECT_EQ(files.deleteFile(folder.at("maps")), DeleteResult::Failed);
    EXPECT_TRUE(files.directoryExists(folder.at("maps")));
}

TEST_F(PosixFileSystemTest, PatternsKnowOnlyStarAndQuestionMarkAndKeepCase) {
    for (const char* name : {"a[1].cfg", "a1.cfg", "b\\x.cfg", "Map.BSP"}) {
        PutFile(folder.at(name), "x");
    }
    struct Case {
        std::string mask;
        Names names;
    };
    // Brackets and backslashes stand for themselves: [ab]1.cfg does not find a1.cfg. A question
    // mark takes exactly one character, so a?.cfg finds a1.cfg but not a[1].cfg, and *.bsp misses
    // Map.BSP by its case.
    const std::vector<Case> cases = {
        {"a[1].cfg", {"a[1].cfg"}}, {"[ab]1.cfg", {}},
        {"b\\x.cfg", {"b\\x.cfg"}}, {"*.bsp", {}},
        {"*.BSP", {"Map.BSP"}},     {"a?.cfg", {"a1.cfg"}},
    };
    for (const Case& c : cases) {
        Names names = files.listFiles(folder.at(c.mask));
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, c.names) << c.mask;
    }
}

TEST_F(PosixFileSystemTest, SymbolicLinksCountAsWhatTheyPointTo) {
    PutFile(folder.at("real.bsp"), "x");
    ::mkdir(folder.at("realdir").c_str(), 0755);
    ASSERT_EQ(::symlink("real.bsp", folder.at("link.bsp").c_str()), 0);
    ASSERT_EQ(::symlink("realdir", folder.at("linkdir").c_str()), 0);
    ASSERT_EQ(::symlink("nothing", folder.at("dangling.bsp").c_str()), 0);
    Names fileNames = files.listFiles(folder.at("*"));
    Names folderNames = files.listDirectories(folder.path());
    std::sort(fileNames.begin(), fileNames.end());
    std::sort(folderNames.begin(), folderNames.end());
    EXPECT_EQ(fileNames, (Names{"link.bsp", "real.bsp"}));
    EXPECT_EQ(folderNames, (Names{"linkdir", "realdir"}));
}

TEST_F(PosixFileSystemTest, NamedPipeReadsAsNothingWithoutBlocking) {
    ASSERT_EQ(::mkfifo(folder.at("pipe.cfg").c_str(), 0644), 0);
    // Opening a pipe for reading normally waits for a writer, and there is none here, so a
    // blocking open would hang the test.
    EXPECT_FALSE(files.readBytes(folder.at("pipe.cfg")).has_value());
    EXPECT_FALSE(files.fileExists(folder.at("pipe.cfg")));
}

}  // namespace
}  // namespace fd::test
