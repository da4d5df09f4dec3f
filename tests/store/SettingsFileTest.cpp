/*
 * Checks the settings file byte by byte and the dialog state it loads into. Its eight lines are
 * QuakeDir, fd_cfgs, save, CloseFD, showsplash, Quake2dir, commandline and commandfile, with each
 * box written as a number between blanks. Loading judges every line by itself, so a bad one does
 * not disturb the next. A file that cannot be opened or written leaves fields and old bytes as
 * they were and gives one message with the reason. SettingsPath, tested last, forms the file's
 * path from a folder.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "store/SettingsFile.h"
#include "store/SettingsFixture.h"

namespace fd::test {
namespace {

// The blanks around the Quake II path must survive a save and a load. The boxes alternate 0, 1, 0,
// 1, so two neighbours that change places are noticed.
const SettingsState kEdited{
    "D:\\Quake\\WinQuake", "D:\\Fragdeck", "  E:\\Q2\\Quake2 ", "cmd line.txt", 0, 1, 0, 1, true};

TEST_F(SettingsTest, DefaultsAreWrittenByteForByteUnderTheBusyPointer) {
    SaveSettings(forms, services, kConfigFile);
    EXPECT_EQ(doubles.files.contents(kConfigFile), kDefaultSettingsFile);
    EXPECT_GT(doubles.dialogs.busyCount, 0);
    // Back at 0 means that each switch to the busy pointer was also undone; busyCount only tells
    // that there was one.
    EXPECT_EQ(doubles.dialogs.busyDepth, 0);
}

TEST_F(SettingsTest, WhatIsWrittenLoadsBackAndWritesTheSameBytes) {
    Apply(forms.Settings, kEdited);
    SaveSettings(forms, services, kConfigFile);
    const std::string written = doubles.files.contents(kConfigFile);
    EXPECT_EQ(written,
              "D:\\Quake\\WinQuake\r\nD:\\Fragdeck\r\n 0 \r\n 1 \r\n 0 \r\n"
              "  E:\\Q2\\Quake2 \r\n 1 \r\ncmd line.txt\r\n");

    Forms next;
    // The fixture's own form is not used here, so this one has to be connected too: the comparison
    // includes whether commandfile is enabled, which follows the loaded commandline box.
    ConnectSettingsDialog(next, services);
    // The save above has already raised the count, so only a further rise shows that loading uses
    // the busy pointer as well.
    const int busyBefore = doubles.dialogs.busyCount;
    LoadSettings(next, services, kConfigFile);
    EXPECT_EQ(SettingsState::of(next.Settings), kEdited);
    EXPECT_GT(doubles.dialogs.busyCount, busyBefore);
    EXPECT_EQ(doubles.dialogs.busyDepth, 0);

    SaveSettings(next, services, kConfigFile);
    EXPECT_EQ(doubles.files.contents(kConfigFile), written);
}

// A path picked in a file dialog may hold a line break no field lets through.
TEST_F(SettingsTest, ALineBreakInAPathBecomesABlankAndMovesNoLine) {
    Apply(forms.Settings, kEdited);
    // Left in, the LF would make name/quake the second line, and loading would take it for fd_cfgs
    // and move all later values down by one.
    forms.Settings.control("QuakeDir").setText("/games/odd\nname/quake");
    forms.Settings.control("commandfile").setText("cmd\r\nline.txt");
    SaveSettings(forms, services, kConfigFile);
    EXPECT_EQ(doubles.files.contents(kConfigFile),
              "/games/odd name/quake\r\nD:\\Fragdeck\r\n 0 \r\n 1 \r\n 0 \r\n"
              "  E:\\Q2\\Quake2 \r\n 1 \r\ncmd  line.txt\r\n");
}

// One file and the dialog state before and after loading it; what both states share was either
// kept or read as the same value.
struct FileCase {
    // Also serves as the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    std::string bytes;
    SettingsState before;
    SettingsState after;
};

// GoogleTest finds this by argument lookup and prints the name; without it a failure would show
// the raw bytes of the struct.
void PrintTo(const FileCase& c, std::ostream* os) {
    *os << c.name;
}

class SettingsFileCases : public SettingsTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(SettingsFileCases, LoadsEachLineByItself) {
    const FileCase& c = GetParam();
    // Comes before the load because a line may leave its box alone, and the result then depends on
    // the value set here.
    Apply(forms.Settings, c.before);
    doubles.files.addFile(kConfigFile, c.bytes);
    LoadSettings(forms, services, kConfigFile);
    EXPECT_EQ(SettingsState::of(forms.Settings), c.after);
}

// Every text is filled and every box checked, so anything a load clears can be seen.
const SettingsState kAllOn{"Q", "F", "Q2", "C", 1, 1, 1, 1, true};

// A missing line counts as an empty text or an unchecked box, but a line that is there and holds
// no usable number keeps its box. So the three-line file sets save to 1 and clears the other
// boxes, while an empty third line leaves save at 1. "1 1" and "1x" are no numbers; 2, -1, 99999
// and 1.5 are numbers a box does not take; 0.4 is read as 0 and +1 as 1. A last line without an
// end still counts: " 1" checks commandline, and the absent eighth line empties commandfile.
INSTANTIATE_TEST_SUITE_P(
    ShortAndBrokenFiles, SettingsFileCases,
    ::testing::Values(FileCase{"EmptyFileClearsTextsAndUnchecksBoxes",
                               "",
                               kAllOn,
                               {"", "", "", "", 0, 0, 0, 0, false}},
                      FileCase{"ThreeLines",
                               "D:\\Quake\r\nD:\\FD\r\n 1 \r\n",
                               kAllOn,
                               {"D:\\Quake", "D:\\FD", "", "", 1, 0, 0, 0, false}},
                      FileCase{"SevenLinesTheLastWithoutEnd",
                               "A\r\nB\r\n 0 \r\n 0 \r\n 0 \r\nC\r\n 1",
                               {"Q", "F", "Q2", "C", 1, 1, 1, 0, false},
                               {"A", "B", "C", "", 0, 0, 0, 1, true}},
                      FileCase{"EmptyAndNonNumericCheckLinesKeepTheirBoxes",
                               "A\r\nB\r\n\r\n1 1\r\n 1x \r\nC\r\n\r\nD\r\n",
                               {"Q", "F", "Q2", "C", 1, 0, 0, 1, true},
                               {"A", "B", "C", "D", 1, 0, 0, 1, true}},
                      FileCase{"BlanksAroundNumbersAndFractionsAreRead",
                               "A\r\nB\r\n   0\r\n1   \r\n0.4\r\nC\r\n+1\r\nD\r\n",
                               {"Q", "F", "Q2", "C", 1, 0, 1, 0, false},
                               {"A", "B", "C", "D", 0, 1, 0, 1, true}},
                      FileCase{"NumbersABoxCannotTakeKeepTheirBoxes",
                               "A\r\nB\r\n 2 \r\n -1 \r\n 99999 \r\nC\r\n 1.5 \r\nD\r\n",
                               kAllOn,
                               {"A", "B", "C", "D", 1, 1, 1, 1, true}},
                      FileCase{
                          "LinesPastTheEighthAreIgnored",
                          kDefaultSettingsFile + "X\r\n 1 \r\n",
                          kAllOn,
                          {"C:\\Games\\Quake\\Quake", "C:\\Games\\Quake\\Fragdeck",
                           "C:\\Games\\Quake2\\Quake2", "Commandline.txt", 1, 1, 1, 0, false}}),
    [](const ::testing::TestParamInfo<FileCase>& info) { return info.param.name; });

TEST_F(SettingsTest, AFileThatCannotBeReadChangesNothingAndSaysWhy) {
    struct Case {
        std::function<void()> setUp;
        const char* reason;
    };
    // The order matters: the first case needs the file to be absent, and the second leaves it in
    // place. Its content differs from kEdited, so a partial load would show.
    const std::vector<Case> cases = {
        {[] {}, "No such file or directory"},
        {[&] {
             doubles.files.addFile(kConfigFile, "A\r\nB\r\n 0 \r\n");
             doubles.files.setUnreadable(kConfigFile);
         },
         "Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        Apply(forms.Settings, kEdited);
        // Drops the message of the case before, since exactly one is expected for each.
        doubles.dialogs.messages.clear();
        c.setUp();
        EXPECT_FALSE(LoadSettings(forms, services, kConfigFile));
        EXPECT_EQ(SettingsState::of(forms.Settings), kEdited);
        EXPECT_EQ(doubles.dialogs.messages,
                  std::vector<std::string>{"Could not read " + std::string(kConfigFile) + ": " +
                                           c.reason + "."});
        EXPECT_EQ(doubles.dialogs.busyCount, 0) << "the pointer waits only for an open file";
    }
}

struct UnwritableCase {
    const char* name;
    // Gets the file system as an argument because the table is built before any fixture exists;
    // the captures of the test above would not work here.
    std::function<void(MemoryFileSystem&)> setUp;
    const char* path;
    const char* oldBytes;  // nullptr: no file there before
    const char* reason;
};

void PrintTo(const UnwritableCase& c, std::ostream* os) {
    *os << c.name;
}

class UnwritableSettings : public SettingsTest,
                           public ::testing::WithParamInterface<UnwritableCase> {};

TEST_P(UnwritableSettings, WriteNothingAndSaySo) {
    const UnwritableCase& c = GetParam();
    c.setUp(doubles.files);
    // Taken after setUp, which adds files of its own; only what the save itself adds would count
    // as a difference.
    const std::vector<std::string> filesBefore = doubles.files.allFiles();
    SaveSettings(forms, services, c.path);
    EXPECT_EQ(doubles.files.writeCount(), 0);
    EXPECT_EQ(doubles.files.allFiles(), filesBefore);
    // With no old file there is nothing to compare, and the unchanged list of files already shows
    // that none was made.
    if (c.oldBytes != nullptr) {
        EXPECT_EQ(doubles.files.contents(c.path), c.oldBytes);
    }
    EXPECT_EQ(
        doubles.dialogs.messages,
        std::vector<std::string>{"Could not save " + std::string(c.path) + ": " + c.reason + "."});
    // A save that fails must restore the pointer too.
    EXPECT_EQ(doubles.dialogs.busyDepth, 0);
}

// The missing folder has no old bytes. In the other two cases either the folder or the file is
// locked, and both must give the same reason and keep "old".
INSTANTIATE_TEST_SUITE_P(
    Folders, UnwritableSettings,
    ::testing::Values(UnwritableCase{"MissingFolder", [](MemoryFileSystem&) {},
                                     "C:\\Nowhere\\SETTINGS.DEF", nullptr,
                                     "No such file or directory"},
                      UnwritableCase{"ReadOnlyFolder",
                                     [](MemoryFileSystem& fs) {
                                         fs.addFile("D:\\Locked\\SETTINGS.DEF", "old\r\n");
                                         // Only the folder is locked, after the file was added;
                                         // that alone must stop the file in it from being
                                         // replaced.
                                         fs.setReadOnly("D:\\Locked");
                                     },
                                     "D:\\Locked\\SETTINGS.DEF", "old\r\n", "Permission denied"},
                      UnwritableCase{"ReadOnlyFile",
                                     [](MemoryFileSystem& fs) {
                                         fs.addFile("D:\\Open\\SETTINGS.DEF", "old\r\n");
                                         fs.setReadOnly("D:\\Open\\SETTINGS.DEF");
                                     },
                                     "D:\\Open\\SETTINGS.DEF", "old\r\n", "Permission denied"}),
    [](const ::testing::TestParamInfo<UnwritableCase>& info) { return info.param.name; });

TEST(SettingsPath, AddsOneSeparatorOnlyWhenTheFolderLacksIt) {
    // Stays empty, so the path is formed without the folder having to exist.
    MemoryFileSystem files;
    const struct {
        const char* folder;
        const char* path;
    } cases[] = {
        {"C:\\", "C:\\SETTINGS.DEF"},
        {"C:\\Games\\Quake\\Fragdeck", "C:\\Games\\Quake\\Fragdeck\\SETTINGS.DEF"},
        {"D:\\Fragdeck\\", "D:\\Fragdeck\\SETTINGS.DEF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SettingsPath(c.folder, files), c.path) << c.folder;
    }
}

}  // namespace
}  // namespace fd::test
