/*
 * Starts the program with no settings file written and checks that the Settings dialog offers the
 * engine and game folder found on disk. The search is confined to folders the fixture creates, so
 * the result does not depend on what the machine has installed. The test then clears the game
 * folder, has Find fill it in again, and opens and cancels the folder chooser from the same
 * dialog.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <string>

#include "GuiTestSupport.h"
#include "ProgramFixture.h"

namespace fd::test {

namespace {

// The program as main() builds it, looking for engines and games in a made-up home with Quake
// in ~/quake and quakespasm in a program folder of its own.
class GameFolderProgram : public testing::Test {
  protected:
    // The launcher and view are already built when this body runs, so the files only have to be
    // there by the time the test calls load().
    GameFolderProgram() {
        std::filesystem::create_directories(folder.at("home/quake/id1"));
        std::filesystem::create_directories(folder.at("bin"));
        PutFile(folder.at("home/quake/id1/pak0.pak"), "PACK");
        PutFile(folder.at("bin/quakespasm"), "#!/bin/sh\n");
        ::chmod(folder.at("bin/quakespasm").c_str(), 0755);
    }

    // Static because it runs while the launcher member is being initialised; it uses only the
    // folder passed in, which is declared earlier. Everything but the search places keeps its
    // default.
    static DefaultPaths pathsSearching(const StartFolder& folder) {
        DefaultPaths paths = PosixDefaultPaths();
        paths.searchPlaces = {folder.at("home"), {folder.at("bin")}};
        return paths;
    }

    StartFolder folder;
    TestServices doubles;
    PosixFileSystem files;
    PosixProcesses processes;
    Launcher launcher{Services{files, processes, doubles.secrets, doubles.random, doubles.dialogs,
                               doubles.timers, doubles.quit, doubles.pictures, doubles.work},
                      pathsSearching(folder)};
    Forms& forms = launcher.forms();
    gui::View view{forms};
};

TEST_F(GameFolderProgram, TheFirstStartsDialogShowsWhatWasFoundAndFindLooksAgain) {
    launcher.load();
    gui::FormWindow& settings = view.window("Settings");
    // Return on the splash window leads on to the Settings dialog.
    QTest::keyClick(&view.window("Splash"), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&settings));
    ControlModel& gameFolder = forms.Settings.control("QuakeGameDir");
    EXPECT_EQ(forms.Settings.control("QuakeDir").text(), folder.at("bin/quakespasm"));
    // The game folder is the one that contains id1, not id1 itself.
    EXPECT_EQ(gameFolder.text(), folder.at("home/quake"));

    auto* box = WidgetOf<QLineEdit>(settings, "QuakeGameDir");
    box->setFocus();
    box->selectAll();
    // Emptied through the keyboard so that the model follows, and the path seen after Find must
    // come from a new search.
    QTest::keyClick(box, Qt::Key_Delete);
    EXPECT_EQ(gameFolder.text(), "");
    auto* find = WidgetOf<QPushButton>(settings, "Find");
    ASSERT_TRUE(find->isVisible());
    EXPECT_EQ(find->text(), QStringLiteral("&Find"));
    QTest::mouseClick(find, Qt::LeftButton);
    EXPECT_EQ(gameFolder.text(), folder.at("home/quake"));

    // Browse beside it opens the folder chooser in its game folder mode over the dialog.
    QTest::mouseClick(settings.widgetFor("Command5"), Qt::LeftButton);
    EXPECT_TRUE(view.window("choosedir").isVisible());
    EXPECT_EQ(forms.choosedir.tag(), "gamedir1");
    EXPECT_FALSE(settings.isEnabled());
    QTest::mouseClick(view.window("choosedir").widgetFor("cd_cancel"), Qt::LeftButton);
    EXPECT_TRUE(settings.isEnabled());
    // Cancelling the chooser leaves the folder as Find set it.
    EXPECT_EQ(gameFolder.text(), folder.at("home/quake"));
}

}  // namespace
}  // namespace fd::test
