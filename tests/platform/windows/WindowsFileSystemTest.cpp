/*
 * Tests what the file system does on Windows in particular: replacing files, letter case, the ANSI
 * code page, drives and drive roots, devices and access lists. Each test works through the
 * fixture's file system in a temporary folder of its own and checks the outcome by a second way
 * where it can, such as std::filesystem, ReadWhole or the access list itself. Tests that depend on
 * the machine's code page, rights or folder grants skip themselves when these do not fit.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <aclapi.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "WindowsTempFolder.h"
#include "core/TextHelpers.h"
#include "platform/windows/WindowsFileSystem.h"

namespace fd::test {
namespace {

using Names = std::vector<std::string>;
namespace fs = std::filesystem;

class WindowsFileSystemTest : public ::testing::Test {
  protected:
    // The current directory belongs to the whole process, and Windows keeps a folder that is in
    // use as one. Going back here, before the members are destroyed, lets the temporary folder be
    // removed.
    void TearDown() override { files.setCurrentDirectory(startDirectory); }

    WindowsTempFolder folder;
    WindowsFileSystem files;
    // Initialized from files, so it has to stay declared below it.
    std::string startDirectory = files.currentDirectory();
};

TEST_F(WindowsFileSystemTest, AFolderIsNeitherWrittenOverNorDeletedNorAFileWrittenBelow) {
    fs::create_directory(folder.at("id1"));
    PutFile(folder.at("readme.txt"), "x");
    EXPECT_FALSE(files.writeText(folder.at("id1"), "x"));
    // The path treats an existing file as a folder, so no file can be made there.
    EXPECT_FALSE(files.writeText(folder.at("readme.txt/FD.cfg"), "x"));
    EXPECT_EQ(files.deleteFile(folder.at("id1")), DeleteResult::Failed);
    EXPECT_TRUE(files.directoryExists(folder.at("id1")));
    EXPECT_EQ(folder.entries(), (Names{"id1", "readme.txt"}));
}

TEST_F(WindowsFileSystemTest, ReplacingAFileLeavesNoTemporaryAndEveryOptionWrites) {
    // The file stays from one round to the next, so only the very first write creates it; the
    // others replace a file that is there. The listing after each pair would show a temporary file
    // left behind.
    for (const WriteOptions options :
         {WriteOptions{true, false}, WriteOptions{false, false}, WriteOptions{false, true}}) {
        ASSERT_TRUE(files.writeText(folder.at("FD.cfg"), "map e1m1\r\n", options));
        ASSERT_TRUE(files.writeText(folder.at("FD.cfg"), "map e1m2\r\n", options));
        EXPECT_EQ(ReadWhole(folder.at("FD.cfg")), "map e1m2\r\n");
        EXPECT_EQ(folder.entries(), Names{"FD.cfg"});
    }
}

// Names and patterns ignore letter case, as the system's own do.
TEST_F(WindowsFileSystemTest, NamesMatchWhateverTheirCase) {
    PutFile(folder.at("E1M1.BSP"), "");
    EXPECT_EQ(files.listFiles(folder.at("*.bsp")), Names{"E1M1.BSP"});
    EXPECT_TRUE(files.fileExists(folder.at("e1m1.bsp")));
    // An empty file reads as an empty string, which differs from the missing value that a file
    // that cannot be read gives.
    EXPECT_EQ(files.readBytes(folder.at("e1m1.Bsp")), "");
}

// Paths are bytes in the ANSI code page; the file on disk carries the Unicode name.
TEST_F(WindowsFileSystemTest, NamesAreInTheAnsiCodePage) {
    // The bytes below stand for these letters only in code page 1252; under another one the name
    // on disk would differ and the test would prove nothing.
    if (::GetACP() != 1252) {
        GTEST_SKIP() << "the example names are Windows-1252; this system's code page is "
                     << ::GetACP();
    }
    // A hex escape runs on as long as hex digits follow. Here t, a blank and r end the three
    // escapes, so each gives one byte: E9, E9 and C4.
    const std::string name = "\xe9t\xe9 \xc4rger.cfg";  // "été Ärger.cfg"
    ASSERT_TRUE(files.writeText(folder.at(name), "bind x y\r\n"));
    // The wide literal reaches the disk without passing through the code page, so it checks the
    // conversion on its own.
    EXPECT_TRUE(fs::exists(fs::path(folder.path()) / L"\u00e9t\u00e9 \u00c4rger.cfg"));
    EXPECT_EQ(files.listFiles(folder.at("*.cfg")), Names{name});
    EXPECT_EQ(files.readBytes(folder.at(name)), "bind x y\r\n");
    EXPECT_EQ(files.deleteFile(folder.at(name)), DeleteResult::Deleted);
}

// Such a name would come back as another name, or none that opens.
TEST_F(WindowsFileSystemTest, ListingsLeaveOutNamesTheCodePageCannotWrite) {
    PutFile(folder.at("e1m1.bsp"), "");
    std::ofstream(fs::path(folder.path()) / L"\u4e2d\u6587.bsp").put(0);
    fs::create_directory(fs::path(folder.path()) / L"\u4e2d");
    // Makes sure that the file and the folder with the Chinese names exist; otherwise the listings
    // below would pass without leaving anything out.
    ASSERT_EQ(folder.entries().size(), 3u);
    EXPECT_EQ(files.listFiles(folder.at("*.bsp")), Names{"e1m1.bsp"});
    EXPECT_TRUE(files.listDirectories(folder.path()).empty());
}

TEST_F(WindowsFileSystemTest, DrivesAreRootsAndTheCurrentDriveFollowsAPath) {
    const Names drives = files.drives();
    ASSERT_FALSE(drives.empty());
    for (const std::string& drive : drives) {
        // A root is three characters: letter, colon, backslash.
        EXPECT_EQ(drive.size(), 3u);
        EXPECT_EQ(drive.substr(1), ":\\");
    }
    const std::string own = folder.path().substr(0, 3);
    EXPECT_NE(std::find(drives.begin(), drives.end(), own), drives.end()) << own;

    ASSERT_TRUE(files.setCurrentDirectory(folder.path()));
    // Nothing named id1 exists in the folder: only the drive of the path counts, not whether the
    // rest is there.
    EXPECT_TRUE(files.setCurrentDrive(folder.at("id1\\maps")));
    EXPECT_EQ(files.currentDirectory().substr(0, 2), folder.path().substr(0, 2));
    EXPECT_FALSE(files.setCurrentDrive(""));
    EXPECT_FALSE(files.setCurrentDrive("\\\\server\\share"));
}

// A drive root such as C:\ keeps its backslash and takes file names directly: C:\FD.DEF.
TEST_F(WindowsFileSystemTest, FilesAtADriveRoot) {
    const std::string root = folder.path().substr(0, 3);
    // The root is shared by the whole machine, so the process number keeps this file apart from
    // that of another run.
    const std::string name = "fragdeck-" + std::to_string(::GetCurrentProcessId()) + ".DEF";
    const std::string path = JoinPath(root, name, files.separator());
    ASSERT_EQ(path, root + name);
    if (!files.writeText(path, "1\r\n")) {
        GTEST_SKIP() << root << " is not writable for this user";
    }
    const Names listed = files.listFiles(root);
    EXPECT_NE(std::find(listed.begin(), listed.end(), name), listed.end());
    EXPECT_EQ(files.listFiles(JoinPath(root, "fragdeck-*.DEF", '\\')).size(), 1u);
    EXPECT_EQ(files.readLines(path), Names{"1"});
    EXPECT_EQ(files.deleteFile(path), DeleteResult::Deleted);
}

// Windows opens NUL as a device in whatever folder, and reading it ends at once. It has to come
// back as no value, not as an empty file.
TEST_F(WindowsFileSystemTest, DevicesReadAsNoFile) {
    EXPECT_FALSE(files.readBytes("NUL").has_value());
    EXPECT_FALSE(files.readLines("NUL").has_value());
}

// Whom the file's access list lets in besides this user and the system itself.
class AccessList {
  public:
    explicit AccessList(const std::string& path) {
        // On success dacl_ points into the block that descriptor_ owns, so the destructor frees
        // the descriptor alone.
        const std::wstring wide = fs::path(path).wstring();
        ::GetNamedSecurityInfoW(wide.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                                nullptr, &dacl_, nullptr, &descriptor_);
    }
    ~AccessList() { ::LocalFree(descriptor_); }
    AccessList(const AccessList&) = delete;
    AccessList& operator=(const AccessList&) = delete;

    // A file without an access list is open to everyone. Its null dacl_ counts as not read, so
    // that it cannot pass for a file with no others allowed.
    bool read() const { return descriptor_ != nullptr && dacl_ != nullptr; }
    // Counts entries that allow access, not people: one group with two entries counts twice. The
    // result is also 0 when nothing was read, so callers check read() first.
    int othersAllowed() const {
        int others = 0;
        for (DWORD i = 0; read() && i < dacl_->AceCount; ++i) {
            void* ace = nullptr;
            if (::GetAce(dacl_, i, &ace) &&
                static_cast<ACE_HEADER*>(ace)->AceType == ACCESS_ALLOWED_ACE_TYPE) {
                // The SID has a variable length and lies inside the entry itself; SidStart is just
                // its first part, so its address is the address of the SID.
                PSID sid = &static_cast<ACCESS_ALLOWED_ACE*>(ace)->SidStart;
                others += isUserOrSystem(sid) ? 0 : 1;
            }
        }
        return others;
    }

  private:
    static bool isUserOrSystem(PSID sid) {
        if (::IsWellKnownSid(sid, WinLocalSystemSid)) {
            return true;
        }
        HANDLE token = nullptr;
        ::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token);
        // Windows puts the user's SID behind the TOKEN_USER in the same buffer. A SID takes at
        // most 68 bytes, so 256 hold both.
        unsigned char buffer[256];
        DWORD size = 0;
        const bool user = ::GetTokenInformation(token, TokenUser, buffer, sizeof buffer, &size) &&
                          ::EqualSid(sid, reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid);
        ::CloseHandle(token);
        return user;
    }

    PACL dacl_ = nullptr;
    PSECURITY_DESCRIPTOR descriptor_ = nullptr;
};

// A start-up script that holds a password lets in no one but its user, whatever the folder
// grants and whatever the old file allowed.
TEST_F(WindowsFileSystemTest, OwnerOnlyFilesLetInNoOneElse) {
    // The plain file shows what this folder grants by default. If that lets in no one else, an
    // owner-only file could not be told from a plain one.
    ASSERT_TRUE(files.writeText(folder.at("plain.cfg"), "x"));
    const AccessList plain(folder.at("plain.cfg"));
    ASSERT_TRUE(plain.read());
    if (plain.othersAllowed() == 0) {
        GTEST_SKIP() << "this folder lets no one else in, so owner-only shows nothing";
    }
    // The old file takes the folder's grants, so the count of 0 below also shows that replacing it
    // does not carry them over.
    PutFile(folder.at("FD.cfg"), "old\r\n");
    ASSERT_TRUE(
        files.writeText(folder.at("FD.cfg"), "rcon_password x\r\n", WriteOptions{false, true}));
    const AccessList ownerOnly(folder.at("FD.cfg"));
    ASSERT_TRUE(ownerOnly.read());
    EXPECT_EQ(ownerOnly.othersAllowed(), 0);
    EXPECT_EQ(ReadWhole(folder.at("FD.cfg")), "rcon_password x\r\n");
}

}  // namespace
}  // namespace fd::test
