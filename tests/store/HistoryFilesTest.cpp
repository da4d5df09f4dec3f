/*
 * Checks how SaveHistoryLists and LoadHistoryLists carry five combo boxes of the main window
 * through one .DEF file each. A list is written from its last item to its first and turned round
 * again on loading, so its order survives. Saving goes to the folder in the Settings field
 * fd_cfgs, loading to Basedir; tests that leave fd_cfgs alone find the files in Basedir too.
 * Loading starts with MODLIST.DEF and stops at the first file that is missing.
 */
#include "store/HistoryFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Doubles.h"

namespace fd::test {
namespace {

using List = std::vector<std::string>;

class HistoryFilesTest : public ::testing::Test {
  protected:
    static constexpr const char* kBasedir = "C:\\Games\\Quake\\Fragdeck";

    HistoryFilesTest() {
        doubles.files.addFolder(kBasedir);
        forms.Fragdeck.Basedir = kBasedir;
    }

    ControlModel& combo(const char* name) { return forms.Fragdeck.control(name); }
    // Empties the box first, since a new form already has items such as None; items are given from
    // the top of the list down.
    void fill(const char* name, const List& items) {
        combo(name).clear();
        for (const std::string& item : items) {
            combo(name).addItem(item);
        }
    }
    std::string file(const char* name) const {
        return doubles.files.contents(std::string(kBasedir) + "\\" + name);
    }
    void put(const char* name, const std::string& bytes) {
        doubles.files.addFile(std::string(kBasedir) + "\\" + name, bytes);
    }

    // Must stand before services, which is built from it: members are initialised in the order
    // they are declared.
    TestServices doubles;
    Services services = doubles.services();
    Forms forms;
};

TEST_F(HistoryFilesTest, ListsAreWrittenBottomUpAndReadBackInTheirOrder) {
    fill("level", {"None", "dm4", "e1m1"});
    fill("mod", {"None", "WBAND", "My Mod"});
    fill("misc", {"None", "-particles 40000", " two  blanks "});
    fill("AddConfig", {"None", ""});
    fill("connect", {"None", "Frag.Example.net"});
    ASSERT_TRUE(SaveHistoryLists(forms, services));
    EXPECT_EQ(file("MAPLIST.DEF"), "e1m1\r\ndm4\r\nNone\r\n");
    EXPECT_EQ(file("CFGLIST.DEF"), "\r\nNone\r\n");
    EXPECT_EQ(doubles.dialogs.busyDepth, 0);
    EXPECT_GT(doubles.dialogs.busyCount, 0);

    // A new form has only its design items, so the longer lists compared below must come from the
    // files. The blanks around and inside " two  blanks " and the empty item of AddConfig have to
    // survive as well.
    Forms loaded;
    loaded.Fragdeck.Basedir = kBasedir;
    LoadHistoryLists(loaded, services);
    for (const char* name : {"level", "mod", "misc", "AddConfig", "connect"}) {
        EXPECT_EQ(loaded.Fragdeck.control(name).list(), combo(name).list()) << name;
        // A list that was loaded leaves its box's text empty, where an unread one keeps None.
        EXPECT_EQ(loaded.Fragdeck.control(name).text(), "") << name;
    }
}

TEST_F(HistoryFilesTest, ALineBreakInAnItemBecomesABlankAndMovesNoItem) {
    // Each CR and each LF turns into one blank, so the pair inside dm and 4 takes two. Kept as
    // they are, x and y would load as two items.
    fill("level", {"None", "x\ny", "dm\r\n4", "e1m1\r"});
    ASSERT_TRUE(SaveHistoryLists(forms, services));
    EXPECT_EQ(file("MAPLIST.DEF"), "e1m1 \r\ndm  4\r\nx y\r\nNone\r\n");
}

TEST_F(HistoryFilesTest, FifteenItemsAreWrittenAndReadWholeAndASixteenthLineIsNot) {
    List fifteen = {"None"};
    for (int i = 1; i < 15; ++i) {
        fifteen.push_back("map" + std::to_string(i));
    }
    fill("level", fifteen);
    fill("mod", {"None"});
    ASSERT_TRUE(SaveHistoryLists(forms, services));
    // Put in place after the save, which writes MODLIST.DEF itself. Of these seventeen lines a to
    // o are taken, and o, the fifteenth, ends on top; p and None are dropped.
    put("MODLIST.DEF",
        "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\nh\r\ni\r\nj\r\nk\r\nl\r\nm\r\nn\r\no\r\n"
        "p\r\nNone\r\n");
    LoadHistoryLists(forms, services);
    EXPECT_EQ(combo("level").list(), fifteen);
    EXPECT_EQ(combo("mod").listCount(), 15);
    EXPECT_EQ(combo("mod").item(0), "o");
    EXPECT_EQ(combo("mod").item(14), "a");
}

TEST_F(HistoryFilesTest, TheFirstMissingFileEndsTheReading) {
    put("MODLIST.DEF", "WBAND\r\nNone\r\n");
    // An empty file is not a missing one: it leaves level without items and the reading goes on.
    // CFGLIST.DEF is the missing one, so SERVLIST.DEF is not reached and connect keeps None.
    put("MAPLIST.DEF", "");
    put("MISCLIST.DEF", "\r\nNone\r\n");
    put("SERVLIST.DEF", "server\r\nNone\r\n");
    LoadHistoryLists(forms, services);
    EXPECT_EQ(combo("mod").list(), (List{"None", "WBAND"}));
    EXPECT_EQ(combo("level").list(), List{});
    EXPECT_EQ(combo("level").text(), "");
    EXPECT_EQ(combo("misc").list(), (List{"None", ""}));
    EXPECT_EQ(combo("AddConfig").list(), List{"None"});
    EXPECT_EQ(combo("AddConfig").text(), "None");
    EXPECT_EQ(combo("connect").list(), List{"None"});
    EXPECT_EQ(combo("connect").text(), "None");
}

TEST_F(HistoryFilesTest, WithoutTheFirstFileEveryListKeepsItsDesign) {
    // MODLIST.DEF is absent, so this file is not read either and dm4 does not appear.
    put("MAPLIST.DEF", "dm4\r\nNone\r\n");
    LoadHistoryLists(forms, services);
    EXPECT_EQ(combo("mod").list(), (List{"None", "WBAND"}));
    EXPECT_EQ(combo("mod").text(), "None");
    EXPECT_EQ(combo("level").list(), List{"None"});
}

TEST_F(HistoryFilesTest, AListThatCannotBeWrittenIsToldAndTheOthersAreStillWritten) {
    forms.Settings.control("fd_cfgs").setText(kBasedir);
    // The content has to differ from the list, because a file that already holds its list is not
    // written and so could not fail.
    put("MAPLIST.DEF", "old\r\n");
    doubles.files.setReadOnly(std::string(kBasedir) + "\\MAPLIST.DEF");
    EXPECT_FALSE(SaveHistoryLists(forms, services));
    EXPECT_EQ(file("MAPLIST.DEF"), "old\r\n");
    EXPECT_EQ(file("SERVLIST.DEF"), "None\r\n");
    EXPECT_EQ(doubles.dialogs.messages,
              List{"Could not save C:\\Games\\Quake\\Fragdeck\\MAPLIST.DEF: Permission denied."});
}

TEST_F(HistoryFilesTest, ListsAreWrittenIntoTheConfigurationFolderAndReadFromTheProgramFolder) {
    doubles.files.addFolder("D:\\Configs");
    forms.Settings.control("fd_cfgs").setText("D:\\Configs");
    fill("connect", {"None", "far.away"});
    ASSERT_TRUE(SaveHistoryLists(forms, services));
    EXPECT_EQ(doubles.files.contents("D:\\Configs\\SERVLIST.DEF"), "far.away\r\nNone\r\n");
    EXPECT_FALSE(doubles.files.fileExists(std::string(kBasedir) + "\\SERVLIST.DEF"));
    Forms next;
    next.Fragdeck.Basedir = kBasedir;
    // Finds no list file in Basedir, so connect stays at None although far.away was saved.
    LoadHistoryLists(next, services);
    EXPECT_EQ(next.Fragdeck.control("connect").list(), List{"None"})
        << "nothing read from the configuration folder";
}

// The list file is read only as far as the fifteen lines go, in parts; a line end that a part
// cuts in two is still one.
TEST_F(HistoryFilesTest, TheFirstFifteenLinesComeBackHoweverTheFileIsCut) {
    struct Case {
        const char* what;
        std::string bytes;
        List items;  // top of the list first
    };
    // With its CR this makes 16384 bytes, which leaves the LF as the first byte of the next part.
    const std::string longItem(16383, 'x');
    List fifteen;
    std::string twenty;
    for (int i = 1; i <= 20; ++i) {
        twenty += "m" + std::to_string(i) + "\r\n";
        if (i <= 15) {
            // Inserted in front because the last line read is the top item: m15 comes first, m1
            // last.
            fifteen.insert(fifteen.begin(), "m" + std::to_string(i));
        }
    }
    // The first item fills the first part but its LF; the fifteenth runs into the third part.
    std::string cut = longItem + "\r\n";
    List afterCut = {longItem};
    for (int i = 2; i <= 14; ++i) {
        cut += "b" + std::to_string(i) + "\r\n";
        afterCut.insert(afterCut.begin(), "b" + std::to_string(i));
    }
    // Starts at byte 16442, after 16385 bytes for the first line and 57 for b2 to b14, and ends at
    // 36442, past the second cut at 32768.
    const std::string fifteenth(20000, 'y');
    cut += fifteenth + "\r\nsixteenth\r\n";
    afterCut.insert(afterCut.begin(), fifteenth);
    const std::vector<Case> cases = {
        {"twenty lines", twenty, fifteen},
        {"CR LF across the cut", cut, afterCut},
        {"lone CR and LF", "a\rb\nc\r\n", {"c", "b", "a"}},
        {"no end after the last", "a\r\nlast", {"last", "a"}},
        {"empty lines", "\r\n\r\nNone\r\n", {"None", "", ""}},
    };
    for (const Case& c : cases) {
        // MODLIST.DEF is the only file here, so each load replaces this one list and then stops.
        put("MODLIST.DEF", c.bytes);
        LoadHistoryLists(forms, services);
        EXPECT_EQ(combo("mod").list(), c.items) << c.what;
    }
}

TEST_F(HistoryFilesTest, AListFileThatHoldsItsListAlreadyIsNotWrittenAgain) {
    forms.Settings.control("fd_cfgs").setText(kBasedir);
    fill("level", {"None", "dm4"});
    ASSERT_TRUE(SaveHistoryLists(forms, services));
    const int writes = doubles.files.writeCount();
    ASSERT_TRUE(SaveHistoryLists(forms, services));
    EXPECT_EQ(doubles.files.writeCount(), writes);

    fill("level", {"None", "dm5"});
    // Just as long as None with its CR LF, so only a comparison of the bytes can tell that the
    // file has to be written.
    put("SERVLIST.DEF", "Nona\r\n");
    ASSERT_TRUE(SaveHistoryLists(forms, services));
    EXPECT_EQ(doubles.files.writeCount(), writes + 2) << "the changed list and the changed file";
    EXPECT_EQ(file("MAPLIST.DEF"), "dm5\r\nNone\r\n");
    EXPECT_EQ(file("SERVLIST.DEF"), "None\r\n");
}

}  // namespace
}  // namespace fd::test
