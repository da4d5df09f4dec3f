/*
 * Runs LoadGameFolders and SaveGameFolders on an in-memory file and checks two text fields against
 * its first two lines. Each test fills the fields, loads or saves, then compares fields or bytes,
 * while the dialog double records what the user was told.
 */
#include "store/GamesFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/SettingsFixture.h"

namespace fd::test {
namespace {

using Folders = std::vector<std::string>;

class GamesFileTest : public SettingsTest {
  protected:
    Folders folders() { return {control("QuakeGameDir").text(), control("Quake2GameDir").text()}; }
    void setFolders(const Folders& folders) {
        control("QuakeGameDir").setText(folders[0]);
        control("Quake2GameDir").setText(folders[1]);
    }
};

TEST_F(GamesFileTest, EachLineIsOneGamesFolderAndAShortFileLeavesTheRestEmpty) {
    const struct {
        std::string file;
        Folders folders;
        std::string writtenBack;
    } cases[] = {
        {"D:\\Steam\\Quake\r\nE:\\GOG\\Quake II\r\n",
         {"D:\\Steam\\Quake", "E:\\GOG\\Quake II"},
         "D:\\Steam\\Quake\r\nE:\\GOG\\Quake II\r\n"},
        {"\r\nE:\\Q2\n", {"", "E:\\Q2"}, "\r\nE:\\Q2\r\n"},
        {"D:\\Q1", {"D:\\Q1", ""}, "D:\\Q1\r\n\r\n"},
        {"", {"", ""}, "\r\n\r\n"},
        {"A\r\nB\r\nC\r\n", {"A", "B"}, "A\r\nB\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Old text shows that a missing line clears its field: D:\Q1 alone must turn the second
        // "old" into an empty text.
        setFolders({"old", "old"});
        doubles.files.addFile(kGamesFile, c.file);
        LoadGameFolders(forms, services, kGamesFile);
        EXPECT_EQ(folders(), c.folders);
        // Saving gives two lines ended by CR LF whatever was loaded, so a third line C is lost and
        // a bare LF becomes CR LF.
        SaveGameFolders(forms, services, kGamesFile);
        EXPECT_EQ(doubles.files.contents(kGamesFile), c.writtenBack);
    }
    EXPECT_TRUE(doubles.dialogs.messages.empty());
}

TEST_F(GamesFileTest, AFileThatCannotBeReadChangesNothingAndSaysWhy) {
    setFolders({"D:\\Q1", "D:\\Q2"});
    doubles.files.addFile(kGamesFile, "X\r\nY\r\n");
    doubles.files.setUnreadable(kGamesFile);
    LoadGameFolders(forms, services, kGamesFile);
    EXPECT_EQ(folders(), (Folders{"D:\\Q1", "D:\\Q2"}));
    ASSERT_EQ(doubles.dialogs.messages.size(), 1u);
    // rfind from position 0 matches only at the start, so the reason after the prefix stays open.
    EXPECT_EQ(
        doubles.dialogs.messages[0].rfind("Could not read " + std::string(kGamesFile) + ": ", 0),
        0u);
}

TEST_F(GamesFileTest, ALineBreakInAFolderBecomesABlankAndMovesNoLine) {
    // CR LF gives two blanks, one for each character; left in, E:\X would be read as the second
    // folder.
    setFolders({"D:\\Q\r\nE:\\X", "D:\\Q2\n"});
    SaveGameFolders(forms, services, kGamesFile);
    EXPECT_EQ(doubles.files.contents(kGamesFile), "D:\\Q  E:\\X\r\nD:\\Q2 \r\n");
}

}  // namespace
}  // namespace fd::test
