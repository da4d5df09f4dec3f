/*
 * Checks the two file browse buttons, one for maps and one for configs: where their dialogs open,
 * which answers they take and what they say when they refuse one. The tests run over the in-memory
 * folders of BrowseTest, queue the player's answer in the dialog double, click the button and
 * compare the field and the messages. Tables hold the cases, so state left by one row has to be
 * cleared before the next. The config button works in Quake's folders under either game, while the
 * map button follows the selected game.
 */
#include <optional>
#include <string>
#include <vector>

#include "ui/BrowseFixture.h"

namespace fd::test {
namespace {

struct RequestCase {
    const char* button;
    int game;
    const char* title;
    const char* folder;
    const char* filter;
    const char* extension;
};

// The map folder changes with the game, from id1\maps to baseq2\maps, but the two Command1 rows
// expect the same id1 folder.
TEST_F(BrowseTest, DialogsOpenInTheFolderTheGameReads) {
    const std::vector<RequestCase> cases = {
        {"BrowseMap", 1, "Choose a map file", "C:\\Games\\Quake\\id1\\maps\\",
         "Quake maps (*.bsp)|*.bsp|", "*.bsp"},
        {"BrowseMap", 2, "Choose a map file", "C:\\Games\\Quake2\\baseq2\\maps\\",
         "Quake maps (*.bsp)|*.bsp|", "*.bsp"},
        {"Command1", 1, "Choose a config file", "C:\\Games\\Quake\\id1\\",
         "Quake configs (*.cfg)|*.cfg|", "*.cfg"},
        {"Command1", 2, "Choose a config file", "C:\\Games\\Quake\\id1\\",
         "Quake configs (*.cfg)|*.cfg|", "*.cfg"},
    };
    for (const RequestCase& c : cases) {
        const std::string label = std::string(c.button) + " under game " + std::to_string(c.game);
        selectGame(c.game);
        // Dropping the requests of the row before lets the count below prove that one click asks
        // once.
        doubles.dialogs.requests.clear();
        main(c.button).click();
        // Stops here when no dialog was asked for, since front() on an empty list is undefined.
        ASSERT_EQ(doubles.dialogs.requests.size(), 1u) << label;
        const FileDialogRequest& r = doubles.dialogs.requests.front();
        EXPECT_EQ(r.mode, FileDialogMode::Open) << label;
        EXPECT_EQ(r.title, c.title) << label;
        EXPECT_EQ(r.initialDirectory, c.folder) << label;
        EXPECT_EQ(r.fileName, "") << label;
        EXPECT_EQ(r.filter, c.filter) << label;
        EXPECT_EQ(r.defaultExtension, c.extension) << label;
    }
    EXPECT_TRUE(messages().empty());
}

struct ChoiceCase {
    const char* button;
    int game;
    const char* mod;
    // nullopt stands for a cancelled dialog; an empty string is a separate case with the same
    // result.
    std::optional<std::string> answer;
    const char* field;    // what the field reads afterwards
    const char* message;  // "" when none
};

const char* const kOneMapFolder =
    "You have to choose a .bsp file in the C:\\Games\\Quake\\id1\\maps\\ folder.";

TEST_F(BrowseTest, TheChosenNameCountsWhereTheGameLooksForIt) {
    // The names e1 and ab have no extension and are shorter than .bsp or .cfg, and must reach the
    // field uncut. The other two names hold a line feed and a carriage return.
    files.addFile("C:\\Games\\Quake\\id1\\maps\\e1");
    files.addFile("C:\\Games\\Quake\\id1\\ab");
    files.addFile("C:\\Games\\Quake\\id1\\maps\\x\ny.bsp");
    files.addFile("C:\\Games\\Quake\\id1\\a\rb.cfg");
    // wb1.bsp shows the part mod plays: with WBAND it is found in that folder's maps and the level
    // becomes wb1, while with None or an empty mod only id1\maps counts and the same file is
    // refused. dm9.bsp is in neither folder, so the message names both.
    const std::vector<ChoiceCase> cases = {
        // Only the name is looked up, not the folder it was picked from.
        {"BrowseMap", 1, "None", "D:\\Downloads\\e1m1.bsp", "e1m1", ""},
        {"BrowseMap", 1, "WBAND", "C:\\Games\\Quake\\WBAND\\maps\\wb1.bsp", "wb1", ""},
        {"BrowseMap", 1, "None", "C:\\Games\\Quake\\WBAND\\maps\\wb1.bsp", "None", kOneMapFolder},
        {"BrowseMap", 1, "", "C:\\Games\\Quake\\WBAND\\maps\\wb1.bsp", "None", kOneMapFolder},
        {"BrowseMap", 1, "WBAND", "D:\\Downloads\\dm9.bsp", "None",
         "You have to choose a .bsp file in the C:\\Games\\Quake\\id1\\maps\\ or in "
         "theC:\\Games\\Quake\\WBAND\\maps\\ folder."},
        {"BrowseMap", 2, "None", "C:\\Games\\Quake2\\baseq2\\maps\\q2dm1.bsp", "q2dm1", ""},
        {"BrowseMap", 2, "None", "D:\\Downloads\\e1m1.bsp", "None",
         "You have to choose a .bsp file in the C:\\Games\\Quake2\\baseq2\\maps\\ folder."},
        {"BrowseMap", 1, "None", "C:\\Games\\Quake\\id1\\maps\\e1", "e1", ""},
        {"BrowseMap", 1, "None", std::nullopt, "None", ""},
        {"BrowseMap", 1, "None", "", "None", ""},
        {"Command1", 1, "None", "C:\\Games\\Quake\\id1\\autoexec.cfg", "autoexec", ""},
        {"Command1", 2, "None", "C:\\Games\\Quake\\id1\\autoexec.cfg", "autoexec", ""},
        {"Command1", 1, "WBAND", "C:\\Games\\Quake\\WBAND\\wband.cfg", "wband", ""},
        {"Command1", 1, "None", "C:\\Games\\Quake\\WBAND\\wband.cfg", "None",
         "You have to choose a .cfg file in the C:\\Games\\Quake\\id1\\ folder."},
        {"Command1", 2, "WBAND", "D:\\Downloads\\server.cfg", "None",
         "You have to choose a .cfg file in the C:\\Games\\Quake\\id1\\ or in "
         "theC:\\Games\\Quake\\WBAND\\ folder."},
        {"Command1", 1, "None", "C:\\Games\\Quake\\id1\\ab", "ab", ""},
        {"Command1", 1, "None", std::nullopt, "None", ""},
        // Such a name would break the configuration's lines.
        {"BrowseMap", 1, "None", "C:\\Games\\Quake\\id1\\maps\\x\ny.bsp", "None",
         "You have to choose a .bsp file whose name holds no line break."},
        {"Command1", 1, "None", "C:\\Games\\Quake\\id1\\a\rb.cfg", "None",
         "You have to choose a .cfg file whose name holds no line break."},
    };
    for (const ChoiceCase& c : cases) {
        const std::string label = std::string(c.button) + " game " + std::to_string(c.game) +
                                  " mod '" + c.mod + "' chose " + c.answer.value_or("(cancel)");
        const char* field = std::string(c.button) == "BrowseMap" ? "level" : "AddConfig";
        selectGame(c.game);
        main("mod").setText(c.mod);
        // Starting each row from None keeps a name taken by the row before from passing as this
        // row's result.
        main(field).setText("None");
        doubles.dialogs.messages.clear();
        doubles.dialogs.answerNextFile(c.answer);
        main(c.button).click();
        EXPECT_EQ(main(field).text(), c.field) << label;
        // A message that begins with the terminating zero is the empty string, and then no message
        // at all is expected.
        const std::vector<std::string> expected =
            *c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{};
        EXPECT_EQ(messages(), expected) << label;
    }
}

// Afterwards the current directory is the root of the game's drive, E:\, not the folder the map
// came from.
TEST_F(BrowseTest, BrowsingLeavesTheGamesDriveCurrent) {
    files.addFile("E:\\Quake\\Quake.exe");
    files.addFile("E:\\Quake\\id1\\maps\\start.bsp");
    forms.Settings.control("QuakeDir").setText("E:\\Quake\\Quake");
    doubles.dialogs.answerNextFile("E:\\Quake\\id1\\maps\\start.bsp");
    main("BrowseMap").click();
    EXPECT_EQ(main("level").text(), "start");
    EXPECT_EQ(files.currentDirectory(), "E:\\");
}

// The engines apart from the games' files: every browse starts and checks in the game folders,
// and the script browse in Quake's whichever game is selected.
TEST_F(BrowseTest, WithGameFoldersSetBrowsingLooksInThem) {
    files.addFile("E:\\Engines\\Quake.exe");
    files.addFile("E:\\Engines\\Quake2.exe");
    // This map lies beside the engines, where it would count if the game folders were not set;
    // with QuakeGameDir on C: it is refused.
    files.addFile("E:\\Engines\\id1\\maps\\engine.bsp");
    forms.Settings.control("QuakeDir").setText("E:\\Engines\\Quake");
    forms.Settings.control("Quake2dir").setText("E:\\Engines\\Quake2");
    forms.Settings.control("QuakeGameDir").setText("C:\\Games\\Quake");
    // One game folder is written with a closing backslash and one without, and the expected
    // folders hold a single separator in both cases.
    forms.Settings.control("Quake2GameDir").setText("C:\\Games\\Quake2\\");
    const struct {
        const char* button;
        int game;
        const char* folder;
        std::string answer;
        const char* field;
        const char* message;
    } cases[] = {
        {"BrowseMap", 1, "C:\\Games\\Quake\\id1\\maps\\", "D:\\Downloads\\e1m1.bsp", "e1m1", ""},
        {"BrowseMap", 1, "C:\\Games\\Quake\\id1\\maps\\", "E:\\Engines\\id1\\maps\\engine.bsp",
         "None", kOneMapFolder},
        {"BrowseMap", 2, "C:\\Games\\Quake2\\baseq2\\maps\\", "X:\\q2dm1.bsp", "q2dm1", ""},
        {"Command1", 2, "C:\\Games\\Quake\\id1\\", "X:\\autoexec.cfg", "autoexec", ""},
    };
    // An answer on X:, a drive with no files here, is taken when its name exists in the game
    // folder: X:\q2dm1.bsp gives q2dm1.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + c.answer);
        const char* field = std::string(c.button) == "BrowseMap" ? "level" : "AddConfig";
        selectGame(c.game);
        main(field).setText("None");
        doubles.dialogs.messages.clear();
        doubles.dialogs.requests.clear();
        doubles.dialogs.answerNextFile(c.answer);
        main(c.button).click();
        ASSERT_EQ(doubles.dialogs.requests.size(), 1u);
        EXPECT_EQ(doubles.dialogs.requests[0].initialDirectory, c.folder);
        EXPECT_EQ(main(field).text(), c.field);
        EXPECT_EQ(messages(),
                  *c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace fd::test
