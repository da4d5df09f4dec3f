/*
 * Holds the cases for reading, listing, writing and deleting files, and runs them on an in-memory
 * file system. Each case works through the fixture: put writes a file below the world's root, at
 * builds a full path, and the results of files() are compared with what was put there. Cases that
 * hold everywhere belong to FileSystemContract, while those that depend on how permissions or open
 * files behave belong to the two derived fixtures. SetUp makes a new world for each case, so cases
 * share no files and may run in any order.
 */
#include "FileSystemContract.h"

#include "support/MemoryFileSystem.h"

namespace fd::test {
namespace {

class MemoryWorld : public World {
  public:
    // The root must exist before a case writes, because a write into a missing folder has to fail.
    MemoryWorld() { files_.addFolder(root()); }
    FileSystem& files() override { return files_; }
    // The root looks like a Windows path although this world also runs the POSIX-style cases, so
    // cases have to build paths with at() and separator() rather than assume a form.
    std::string root() const override { return "C:\\Work"; }
    void addFolder(const std::string& path) override { files_.addFolder(path); }
    void setReadOnly(const std::string& path) override { files_.setReadOnly(path); }

  private:
    MemoryFileSystem files_;
};

}  // namespace

TEST_P(FileSystemContract, BytesComeBackUnchanged) {
    // Line ends of each kind, a NUL, bytes above 0x7f and an empty file must all pass
    // untranslated. The NUL text gives its length, 8, or it would stop after "nul".
    const std::vector<std::string> contents = {
        "line one\r\nline two\r\n",  "lone\rcr\nlf",  "no end",
        std::string("nul\0byte", 8), "\xe9t\xe9\xff", ""};
    for (const std::string& bytes : contents) {
        // The same file is written each time, so shorter contents replace longer ones and a
        // leftover tail would show.
        put("file.cfg", bytes);
        EXPECT_EQ(files().readBytes(at("file.cfg")), bytes);
    }
}

TEST_P(FileSystemContract, AnOpenFileReadsThePartThatExists) {
    put("pak0.pak", std::string("PACK\0\x01xyz", 9));
    const auto file = files().openForReading(at("pak0.pak"));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->stamp().size, 9u);
    struct Case {
        uint64_t offset;
        size_t length;
        std::string bytes;
    };
    // A read is cut to the bytes that exist: of these 9, offset 6 with length 100 gives the last
    // three, and offset 9 is the end and gives none. The largest offset guards against overflow:
    // ~0 + 4 wraps round to 3, which a check on the sum would take for a place inside the file.
    const std::vector<Case> cases = {
        {0, 4, "PACK"},
        {4, 3, std::string("\0\x01x", 3)},
        {6, 100, "xyz"},
        {8, 1, "z"},
        {9, 4, ""},
        {10, 4, ""},
        {uint64_t(1) << 62, 4, ""},
        {~uint64_t(0), 4, ""},
        {2, 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(file->read(c.offset, c.length), c.bytes) << c.offset << " " << c.length;
    }
    world->addFolder(at("folder"));
    // A missing file, a folder and an empty path all give null rather than a file that reads as
    // empty.
    for (const std::string& path : {at("missing.pak"), at("folder"), std::string()}) {
        EXPECT_EQ(files().openForReading(path), nullptr) << path;
    }
}

TEST_P(FileSystemContract, ABoundedReadTakesNoFileLargerThanItsLimit) {
    put("pic.bmp", "0123456789");
    world->addFolder(at("folder"));
    EXPECT_EQ(ReadAtMost(files(), at("pic.bmp"), 10), "0123456789");
    // The limit is inclusive, and a file one byte over it gives no value at all, not its first
    // nine bytes.
    EXPECT_EQ(ReadAtMost(files(), at("pic.bmp"), 9), std::nullopt);
    EXPECT_EQ(ReadAtMost(files(), at("missing.bmp"), 10), std::nullopt);
    EXPECT_EQ(ReadAtMost(files(), at("folder"), 10), std::nullopt);
    put("empty.bmp", "");
    // An empty file is within a limit of 0 and reads as an empty string, which differs from the
    // nullopt of a failure.
    EXPECT_EQ(ReadAtMost(files(), at("empty.bmp"), 0), "");
}

TEST_P(FileSystemContract, StampsTellOneVersionOfAFileFromTheNext) {
    put("pak0.pak", "first");
    auto first = files().openForReading(at("pak0.pak"));
    ASSERT_NE(first, nullptr);
    const FileStamp firstStamp = first->stamp();
    EXPECT_EQ(files().openForReading(at("pak0.pak"))->stamp(), firstStamp);
    // The file is closed before it is replaced, so the case also holds on systems that refuse to
    // replace an open file.
    first.reset();
    put("pak0.pak", "second version");
    const auto second = files().openForReading(at("pak0.pak"));
    ASSERT_NE(second, nullptr);
    // The sizes differ, 5 bytes against 14, so the case says nothing about a rewrite that keeps
    // the size.
    EXPECT_EQ(second->stamp().size, 14u);
    EXPECT_NE(second->stamp(), firstStamp);
    EXPECT_EQ(second->read(0, 100), "second version");
}

// The safe write puts a new file in the old one's place; Windows refuses to replace a file
// that is open.
TEST_P(PosixStyleContract, AFileReplacedWhileOpenReadsAsItWas) {
    put("pak0.pak", "first");
    const auto first = files().openForReading(at("pak0.pak"));
    ASSERT_NE(first, nullptr);
    put("pak0.pak", "second version");
    EXPECT_EQ(first->read(0, 100), "first");
    EXPECT_EQ(files().openForReading(at("pak0.pak"))->read(0, 100), "second version");
}

TEST_P(FileSystemContract, ReadLinesEndsLinesAtCrLfAndLoneCr) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    // CR LF counts as one end only in that order: in "a\n\rb" the LF ends "a" and the CR then ends
    // an empty line. An end after the last text adds no further line, and an empty file has no
    // lines.
    const std::vector<Case> cases = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"lf\nends\r\nnext", {"lf", "ends", "next"}},
        {"a\n\rb", {"a", "", "b"}},
        {"last without end", {"last without end"}},
        {"\r\n\r\n", {"", ""}},
        {"", {}},
    };
    for (const Case& c : cases) {
        put("lines.txt", c.bytes);
        // PrintToString shows the control characters as escapes, so a failing case can be told
        // from the others.
        EXPECT_EQ(files().readLines(at("lines.txt")), c.lines) << testing::PrintToString(c.bytes);
    }
}

TEST_P(FileSystemContract, MissingFilesAndFoldersReadAsNothingAndSayWhy) {
    world->addFolder(at("folder"));
    for (const std::string& path : {at("missing.cfg"), at("folder"), std::string()}) {
        EXPECT_FALSE(files().readBytes(path).has_value()) << path;
        EXPECT_FALSE(files().readLines(path).has_value()) << path;
        EXPECT_FALSE(files().readFailure(path).empty()) << path;
    }
    EXPECT_EQ(files().readFailure(at("folder")), kNotAFileReason);
    put("file.cfg");
    // An empty reason means that the file can be read.
    EXPECT_EQ(files().readFailure(at("file.cfg")), "");
}

TEST_P(FileSystemContract, ListsOrdinaryFilesMatchingThePattern) {
    put("a.bsp");
    put("b.bsp");
    put("ab.cfg");
    // This folder matches "*.bsp" by name and must still be left out, since only files are listed.
    world->addFolder(at("c.bsp"));
    world->addFolder(at("sub"));
    put("sub/d.bsp");
    struct Case {
        std::string pattern;
        std::vector<std::string> names;
    };
    const std::vector<Case> cases = {
        {"*.bsp", {"a.bsp", "b.bsp"}},
        {"?.bsp", {"a.bsp", "b.bsp"}},
        {"a*", {"a.bsp", "ab.cfg"}},
        {"ab.cfg", {"ab.cfg"}},
        {"c.bsp", {}},
        {"missing.bsp", {}},
        {"", {"a.bsp", "ab.cfg", "b.bsp"}},
        {"sub/*", {"d.bsp"}},
        {"nowhere/*.bsp", {}},
    };
    for (const Case& c : cases) {
        // An empty pattern in the table stands for the root with a separator at its end, which
        // lists all its files.
        const std::string pattern =
            c.pattern.empty() ? root() + files().separator() : at(c.pattern);
        // The contract sets no order for the listing, so it is sorted before the comparison.
        EXPECT_EQ(sorted(files().listFiles(pattern)), c.names) << pattern;
    }
    // A truly empty pattern lists nothing, unlike a folder path ending in a separator.
    EXPECT_TRUE(files().listFiles("").empty());
}

TEST_P(FileSystemContract, ListsSubFoldersOnly) {
    world->addFolder(at("id1"));
    world->addFolder(at("id1/maps"));
    world->addFolder(at("rogue"));
    put("readme.txt");
    // Only direct subfolders count: neither id1/maps nor the file readme.txt may appear.
    EXPECT_EQ(sorted(files().listDirectories(root())), (std::vector<std::string>{"id1", "rogue"}));
    EXPECT_EQ(files().listDirectories(at("id1")), std::vector<std::string>{"maps"});
    EXPECT_TRUE(files().listDirectories(at("missing")).empty());
}

TEST_P(FileSystemContract, ExistenceTellsFilesFromFolders) {
    world->addFolder(at("folder"));
    put("file.cfg");
    EXPECT_TRUE(files().directoryExists(at("folder")));
    EXPECT_FALSE(files().directoryExists(at("file.cfg")));
    EXPECT_FALSE(files().directoryExists(at("missing")));
    EXPECT_FALSE(files().directoryExists(""));
    EXPECT_TRUE(files().fileExists(at("file.cfg")));
    EXPECT_FALSE(files().fileExists(at("folder")));
    EXPECT_FALSE(files().fileExists(at("missing.cfg")));
    EXPECT_FALSE(files().fileExists(""));
}

TEST_P(FileSystemContract, LetterCaseMattersUnlessTheSystemSaysItDoesNot) {
    world->addFolder(at("Maps"));
    put("Maps/E1M1.bsp");
    // The expected answers follow what the system says of itself, so one case serves both kinds,
    // and path comparison must agree with the lookups.
    const bool same = files().ignoresCase();
    EXPECT_EQ(files().fileExists(at("maps/e1m1.bsp")), same);
    EXPECT_EQ(files().directoryExists(at("MAPS")), same);
    EXPECT_EQ(StartsWithPath(files(), at("maps/x"), at("Maps")), same);
    EXPECT_TRUE(StartsWithPath(files(), at("Maps/x"), at("Maps")));
    // "Map" is only the beginning of "Maps", so it does not lie below that folder.
    EXPECT_FALSE(StartsWithPath(files(), at("Map"), at("Maps")));
}

TEST_P(FileSystemContract, DeleteTellsDeletedFromMissing) {
    put("gone.fdc");
    put("kept.fdc");
    EXPECT_EQ(files().deleteFile(at("gone.fdc")), DeleteResult::Deleted);
    EXPECT_FALSE(files().fileExists(at("gone.fdc")));
    EXPECT_TRUE(files().fileExists(at("kept.fdc")));
    EXPECT_EQ(files().deleteFile(at("gone.fdc")), DeleteResult::Missing);
    // A file whose folder is missing too counts as missing, not as a failed delete.
    EXPECT_EQ(files().deleteFile(at("nowhere/x.fdc")), DeleteResult::Missing);
}

TEST_P(FileSystemContract, WriteIntoMissingFolderFailsAndLeavesNothing) {
    EXPECT_FALSE(files().writeText(at("missing/FD.cfg"), "bind x y\r\n"));
    // The failed write must neither create the folder nor leave a temporary file in the root.
    EXPECT_FALSE(files().directoryExists(at("missing")));
    EXPECT_TRUE(files().listFiles(root() + files().separator()).empty());
    EXPECT_TRUE(files().listDirectories(root()).empty());
}

// The system would read such a path only up to the NUL, so it would name another file: the
// one before the NUL is neither written, read nor deleted.
TEST_P(FileSystemContract, APathHoldingANulByteNamesNoFile) {
    world->addFolder(at("fd"));
    put("fd/FD.DEF", "old\r\n");
    // Built from a count and a character, because a plain "\0" literal would convert to an empty
    // string.
    const std::string nul(1, '\0');
    // Cut at the NUL, the first path would name the existing folder fd and the second the existing
    // file FD.DEF, so a system that cut them would give itself away in the checks below.
    for (const std::string& path : {at("fd" + nul + "junk/FD.DEF"), at("fd/FD.DEF" + nul + "x")}) {
        const WriteResult written = files().writeText(path, "new\r\n");
        EXPECT_FALSE(written.ok);
        EXPECT_EQ(written.error, kNulNameReason);
        EXPECT_FALSE(files().fileExists(path));
        EXPECT_FALSE(files().readBytes(path).has_value());
        EXPECT_EQ(files().openForReading(path), nullptr);
        EXPECT_EQ(files().readFailure(path), kNulNameReason);
        // The answer is Failed and not Missing, because the path was refused rather than looked
        // up.
        EXPECT_EQ(files().deleteFile(path), DeleteResult::Failed);
    }
    EXPECT_FALSE(files().directoryExists(at("fd" + nul + "junk")));
    EXPECT_FALSE(files().setCurrentDirectory(at("fd" + nul + "junk")));
    EXPECT_TRUE(files().listFiles(at("fd" + nul + "junk/*")).empty());
    EXPECT_TRUE(files().listDirectories(at("fd" + nul + "junk")).empty());
    // After both rounds the old bytes are still there and no extra file has appeared.
    EXPECT_EQ(files().readBytes(at("fd/FD.DEF")), "old\r\n");
    EXPECT_EQ(filesIn("fd"), std::vector<std::string>{"FD.DEF"});
}

TEST_P(FileSystemContract, RelativePathsFollowTheCurrentDirectory) {
    world->addFolder(at("game"));
    ASSERT_TRUE(files().setCurrentDirectory(at("game")));
    EXPECT_EQ(files().currentDirectory(), at("game"));
    ASSERT_TRUE(files().writeText("relative.cfg", "x"));
    EXPECT_TRUE(files().fileExists(at("game/relative.cfg")));
    EXPECT_EQ(files().listFiles("*.cfg"), std::vector<std::string>{"relative.cfg"});
    EXPECT_FALSE(files().setCurrentDirectory(at("missing")));
    // A failed change leaves the current directory as it was.
    EXPECT_EQ(files().currentDirectory(), at("game"));
}

TEST_P(FileSystemContract, AFileTheUserCannotWriteIsNotReplaced) {
    put("FD.DEF", "old\r\n");
    world->setReadOnly(at("FD.DEF"));
    // The write goes through writeAsUser because a POSIX superuser is not held back by file modes.
    const WriteResult result = writeAsUser(at("FD.DEF"), "new\r\n");
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
    EXPECT_EQ(files().readBytes(at("FD.DEF")), "old\r\n");
    // A refused write must not leave a temporary file beside the old one.
    EXPECT_EQ(filesIn(""), std::vector<std::string>{"FD.DEF"});
}

// Looked at without writing: first start offers only a game folder its FD.cfg can go into.
TEST_P(FileSystemContract, FilesCanBeCreatedOnlyInAFolderThatExists) {
    world->addFolder(at("id1"));
    put("id1/pak0.pak");
    EXPECT_TRUE(files().canCreateFilesIn(at("id1")));
    EXPECT_TRUE(files().canCreateFilesIn(root()));
    EXPECT_FALSE(files().canCreateFilesIn(at("id1/pak0.pak")));
    EXPECT_FALSE(files().canCreateFilesIn(at("missing")));
    EXPECT_FALSE(files().canCreateFilesIn(""));
    // A folder, an ordinary file and a missing path are all no programs.
    EXPECT_FALSE(files().isProgram(at("id1")));
    EXPECT_FALSE(files().isProgram(at("id1/pak0.pak")));
    EXPECT_FALSE(files().isProgram(at("missing")));
}

TEST_P(PosixStyleContract, AReadOnlyFolderTakesNoNewFileAsItSays) {
    world->addFolder(at("locked"));
    world->setReadOnly(at("locked"));
    // asOrdinaryUser hands back only text, so the boolean travels as "yes" or "no".
    const std::string answer = world->asOrdinaryUser(
        [&] { return std::string(files().canCreateFilesIn(at("locked")) ? "yes" : "no"); });
    EXPECT_EQ(answer, "no");
    // The write must fail as well, so that the answer given beforehand agrees with what happens.
    EXPECT_EQ(writeAsUser(at("locked/FD.cfg"), "x").ok, false) << "as the write finds it";
}

TEST_P(PosixStyleContract, AReadOnlyFolderKeepsItsFilesAndTakesNoNewOne) {
    world->addFolder(at("locked"));
    put("locked/FD.DEF", "old\r\n");
    world->setReadOnly(at("locked"));
    // FD.DEF itself is not read-only. Replacing it fails because the new file has to be put into
    // the locked folder.
    const WriteResult replaced = writeAsUser(at("locked/FD.DEF"), "new\r\n");
    const WriteResult created = writeAsUser(at("locked/MAPLIST.DEF"), "e1m1\r\n");
    const DeleteResult deleted = deleteAsUser(at("locked/FD.DEF"));
    for (const WriteResult& result : {replaced, created}) {
        EXPECT_FALSE(result.ok);
        // Both refusals carry the POSIX text for a denied access, which tells them from a missing
        // folder.
        EXPECT_EQ(result.error, "Permission denied");
    }
    EXPECT_EQ(deleted, DeleteResult::Failed);
    EXPECT_EQ(files().readBytes(at("locked/FD.DEF")), "old\r\n");
    EXPECT_EQ(filesIn("locked"), std::vector<std::string>{"FD.DEF"});
}

// Deleting takes the folder's permission, not the file's.
TEST_P(PosixStyleContract, AReadOnlyFileInAWritableFolderCanBeDeleted) {
    put("old.fdc");
    world->setReadOnly(at("old.fdc"));
    EXPECT_EQ(deleteAsUser(at("old.fdc")), DeleteResult::Deleted);
    EXPECT_FALSE(files().fileExists(at("old.fdc")));
}

TEST_P(ReadOnlyAttributeContract, AReadOnlyFileIsNeitherReplacedNorDeleted) {
    put("FD.DEF", "kept\r\n");
    world->setReadOnly(at("FD.DEF"));

    const WriteResult result = files().writeText(at("FD.DEF"), "new\r\n");

    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
    // The file exists but may not go, so the result is Failed and not Missing.
    EXPECT_EQ(files().deleteFile(at("FD.DEF")), DeleteResult::Failed);
    EXPECT_EQ(files().readBytes(at("FD.DEF")), "kept\r\n");
    EXPECT_EQ(files().listFiles(root() + files().separator()), std::vector<std::string>{"FD.DEF"});
}

namespace {

// The factory builds a new world at each call, which is what keeps one case's files from the next.
const Kind kMemory{"Memory", [] { return std::unique_ptr<World>(new MemoryWorld); }};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Memory, FileSystemContract, ::testing::Values(kMemory), KindName);
// A derived fixture is a suite of its own in GoogleTest, so the instantiation above does not cover
// its cases.
INSTANTIATE_TEST_SUITE_P(Memory, PosixStyleContract, ::testing::Values(kMemory), KindName);
// Only the Windows tests have a system with the read-only attribute.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ReadOnlyAttributeContract);

}  // namespace fd::test
