#include "FileSystemContract.h"

#include "support/MemoryFileSystem.h"

namespace fd::test {
namespace {

class MemoryWorld : public World {
  public:
    MemoryWorld() { files_.addFolder(root()); }
    FileSystem& files() override { return files_; }
    std::string root() const override { return "C:\\Work"; }
    void addFolder(const std::string& path) override { files_.addFolder(path); }
    void makeReadOnly(const std::string& path) override { files_.setReadOnly(path); }

  private:
    MemoryFileSystem files_;
};

TEST_P(FileSystemContract, BytesComeBackUnchanged) {
    const std::vector<std::string> contents = {
        "line one\r\nline two\r\n",  "lone\rcr\nlf",  "no end",
        std::string("nul\0byte", 8), "\xe9t\xe9\xff", ""};
    for (const std::string& bytes : contents) {
        put("file.cfg", bytes);
        EXPECT_EQ(files().readBytes(at("file.cfg")), bytes);
    }
}

TEST_P(FileSystemContract, ReadLinesEndsLinesAtCrLfAndLoneCr) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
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
        EXPECT_EQ(files().readLines(at("lines.txt")), c.lines) << testing::PrintToString(c.bytes);
    }
}

TEST_P(FileSystemContract, MissingFilesAndFoldersReadAsNothing) {
    world->addFolder(at("folder"));
    for (const std::string& path : {at("missing.cfg"), at("folder"), std::string()}) {
        EXPECT_FALSE(files().readBytes(path).has_value()) << path;
        EXPECT_FALSE(files().readLines(path).has_value()) << path;
    }
}

TEST_P(FileSystemContract, ListsOrdinaryFilesMatchingThePattern) {
    put("a.bsp");
    put("b.bsp");
    put("ab.cfg");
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
        const std::string pattern =
            c.pattern.empty() ? root() + files().separator() : at(c.pattern);
        EXPECT_EQ(sorted(files().listFiles(pattern)), c.names) << pattern;
    }
    EXPECT_TRUE(files().listFiles("").empty());
}

TEST_P(FileSystemContract, ListsSubFoldersOnly) {
    world->addFolder(at("id1"));
    world->addFolder(at("id1/maps"));
    world->addFolder(at("rogue"));
    put("readme.txt");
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

TEST_P(FileSystemContract, DeleteTellsDeletedFromMissing) {
    put("gone.fdc");
    put("kept.fdc");
    EXPECT_EQ(files().deleteFile(at("gone.fdc")), DeleteResult::Deleted);
    EXPECT_FALSE(files().fileExists(at("gone.fdc")));
    EXPECT_TRUE(files().fileExists(at("kept.fdc")));
    EXPECT_EQ(files().deleteFile(at("gone.fdc")), DeleteResult::Missing);
    EXPECT_EQ(files().deleteFile(at("nowhere/x.fdc")), DeleteResult::Missing);
}

TEST_P(FileSystemContract, WriteIntoMissingFolderFailsAndLeavesNothing) {
    EXPECT_FALSE(files().writeText(at("missing/FD.cfg"), "bind x y\r\n"));
    EXPECT_FALSE(files().directoryExists(at("missing")));
    EXPECT_TRUE(files().listFiles(root() + files().separator()).empty());
    EXPECT_TRUE(files().listDirectories(root()).empty());
}

TEST_P(FileSystemContract, RelativePathsFollowTheCurrentDirectory) {
    world->addFolder(at("game"));
    ASSERT_TRUE(files().setCurrentDirectory(at("game")));
    EXPECT_EQ(files().currentDirectory(), at("game"));
    ASSERT_TRUE(files().writeText("relative.cfg", "x"));
    EXPECT_TRUE(files().fileExists(at("game/relative.cfg")));
    EXPECT_EQ(files().listFiles("*.cfg"), std::vector<std::string>{"relative.cfg"});
    EXPECT_FALSE(files().setCurrentDirectory(at("missing")));
    EXPECT_EQ(files().currentDirectory(), at("game"));
}

TEST_P(ReadOnlyContract, AReadOnlyFileIsNeitherReplacedNorDeleted) {
    put("FD.DEF", "kept\r\n");
    world->makeReadOnly(at("FD.DEF"));

    const WriteResult result = files().writeText(at("FD.DEF"), "new\r\n");

    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
    EXPECT_EQ(files().deleteFile(at("FD.DEF")), DeleteResult::Failed);
    EXPECT_EQ(files().readBytes(at("FD.DEF")), "kept\r\n");
    EXPECT_EQ(files().listFiles(root() + files().separator()), std::vector<std::string>{"FD.DEF"});
}

INSTANTIATE_TEST_SUITE_P(Memory, ReadOnlyContract,
                         ::testing::Values(Kind{
                             "Memory", [] { return std::unique_ptr<World>(new MemoryWorld); }}),
                         KindName);

INSTANTIATE_TEST_SUITE_P(Memory, FileSystemContract,
                         ::testing::Values(Kind{
                             "Memory", [] { return std::unique_ptr<World>(new MemoryWorld); }}),
                         KindName);

}  // namespace
}  // namespace fd::test
