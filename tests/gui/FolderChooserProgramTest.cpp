/*
 * Follows the folder chooser from the button that opens it to the field that receives the result,
 * on real folders made for each test. One fixture walks the list with the mouse and checks which
 * windows accept input at each stage. The other uses real background work with a file system that
 * holds back one listing, to show that the chooser still takes typing meanwhile. Both write the
 * settings file before loading the launcher, because the chooser's starting folder follows from
 * it.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <filesystem>
#include <future>
#include <string>

#include "GuiTestSupport.h"
#include "ProgramFixture.h"
#include "gui/QtBackgroundWork.h"

namespace fd::test {
namespace {

// The program started on a real game folder with a modification, without the splash.
class FolderChooserProgram : public ProgramTest {
  protected:
    void SetUp() override {
        // The loop variable hides the fixture's member of the same name, hence this->folder in the
        // body.
        for (const char* folder : {"game/id1/maps", "game/WBAND/maps", "configs"}) {
            std::filesystem::create_directories(this->folder.at(folder));
        }
        PutFile(this->folder.at("game/quake"), "");
        // The first line names the engine, whose folder is where Browse starts; the second is the
        // configuration folder, where the chooser opened from Settings starts.
        PutFile(this->folder.at("SETTINGS.DEF"),
                this->folder.at("game/quake") + "\r\n" + this->folder.path() +
                    "\r\n 0 \r\n 1 \r\n 0 \r\n" + this->folder.at("game/quake2") +
                    "\r\n 0 \r\nCommandline.txt\r\n");
        launcher.load();
        ASSERT_TRUE(ShowAndActivate(forms.Fragdeck, main));
    }

    // Opens a folder of the chooser's list as the player does, with a double click.
    void openFolder(const QString& name) {
        auto* list = WidgetOf<QListView>(chooser(), "cd_dirlist");
        ASSERT_NE(list, nullptr);
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            const QModelIndex item = list->model()->index(row, 0);
            // Entries are indented by their depth, so the blanks are trimmed before comparing
            // names.
            if (item.data().toString().trimmed() == name) {
                // The row has to be scrolled into view first, or its rectangle may lie outside the
                // visible part. The rectangle is in viewport coordinates, so the clicks go to the
                // viewport and not to the list.
                list->scrollTo(item);
                const QPoint at = list->visualRect(item).center();
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
                QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
                // Opening a folder changes the rows, so the search must not go on with the old
                // indexes.
                return;
            }
        }
        // This failure is not fatal: the calling test carries on and its own checks fail too.
        ADD_FAILURE() << "no folder " << name.toStdString();
    }

    gui::FormWindow& chooser() { return view.window("choosedir"); }
    QString chosenText() { return WidgetOf<QLineEdit>(chooser(), "cd_Dirtext")->text(); }

    gui::FormWindow& main = view.window("Fragdeck");
};

TEST_F(FolderChooserProgram, BrowseWalksIntoAModificationAndPutsItsNameIntoMod) {
    QTest::mouseClick(main.widgetFor("Command2"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chooser()));
    EXPECT_FALSE(main.isEnabled());
    EXPECT_EQ(chosenText().toStdString(), folder.at("game"));
    EXPECT_EQ(WidgetOf<QComboBox>(chooser(), "cd_drivelist")->currentText(), "/");

    openFolder("WBAND");
    EXPECT_EQ(chosenText().toStdString(), folder.at("game/WBAND"));
    auto* list = WidgetOf<QListView>(chooser(), "cd_dirlist");
    // Counted after WBAND was opened: its subfolder maps now stands in the last row.
    const int rows = list->model()->rowCount();
    EXPECT_EQ(list->currentIndex().data().toString().trimmed(), "WBAND");
    EXPECT_EQ(list->model()->index(rows - 1, 0).data().toString().trimmed(), "maps");

    QTest::mouseClick(chooser().widgetFor("cd_OK"), Qt::LeftButton);
    EXPECT_FALSE(chooser().isVisible());
    EXPECT_TRUE(main.isEnabled());
    // Only the folder's own name goes into mod, not its path.
    EXPECT_EQ(WidgetOf<QComboBox>(main, "mod")->currentText(), "WBAND");
    EXPECT_TRUE(doubles.dialogs.messages.empty());
}

TEST_F(FolderChooserProgram, TheSettingsDialogChoosesTheConfigurationFolder) {
    main.actionFor("M_Settings")->trigger();
    gui::FormWindow& settings = view.window("Settings");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&settings));
    QTest::mouseClick(settings.widgetFor("Command2"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chooser()));
    // Two dialogs are now stacked, and both windows below the chooser refuse input.
    EXPECT_FALSE(settings.isEnabled());
    EXPECT_FALSE(main.isEnabled());
    EXPECT_EQ(chosenText().toStdString(), folder.path());

    openFolder("configs");
    QTest::mouseClick(chooser().widgetFor("cd_OK"), Qt::LeftButton);
    EXPECT_FALSE(chooser().isVisible());
    EXPECT_TRUE(settings.isEnabled());
    // Closing the chooser frees only its opener; the main window stays disabled while Settings is
    // open.
    EXPECT_FALSE(main.isEnabled());
    EXPECT_EQ(WidgetOf<QLineEdit>(settings, "fd_cfgs")->text().toStdString(), folder.at("configs"));
    EXPECT_TRUE(doubles.dialogs.messages.empty());
}

// Listing one folder waits until the test lets it go, as a huge or a slow folder keeps the
// program waiting for its listing.
class HeldListing : public PosixFileSystem {
  public:
    explicit HeldListing(std::string held) : held_(std::move(held)) {}
    std::vector<std::string> listDirectories(const std::string& folder) const override {
        // The paths are compared as text, so the held one must be spelled exactly as the program
        // asks for it. Other folders are listed without waiting.
        if (folder == held_) {
            released_.wait();
        }
        return PosixFileSystem::listDirectories(folder);
    }
    void release() {
        // A promise throws when it is set twice, and both the test and TearDown call this, so the
        // flag lets only the first call through.
        if (!let_) {
            let_ = true;
            release_.set_value();
        }
    }

  private:
    std::string held_;
    std::promise<void> release_;
    // Must be declared after release_, from which it is initialised. A shared future can be waited
    // on from a const method and by several listings, and once released it no longer blocks.
    std::shared_future<void> released_ = release_.get_future().share();
    bool let_ = false;
};

// The program with listings on the window's own background threads.
class FolderChooserInTheBackground : public testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"game/id1/maps", "game/WBAND/maps"}) {
            std::filesystem::create_directories(folder.at(name));
        }
        PutFile(folder.at("game/quake"), "");
        PutFile(folder.at("SETTINGS.DEF"),
                folder.at("game/quake") + "\r\n" + folder.path() + "\r\n 0 \r\n 1 \r\n 0 \r\n" +
                    folder.at("game/quake2") + "\r\n 0 \r\nCommandline.txt\r\n");
        launcher.load();
        ASSERT_TRUE(ShowAndActivate(forms.Fragdeck, main));
    }
    // If an assertion ends the test early, a listing may still be waiting; it is let go before the
    // members are destroyed.
    void TearDown() override { files.release(); }

    QStringList rows() {
        QStringList shown;
        auto* list = WidgetOf<QListView>(chooser, "cd_dirlist");
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            shown << list->model()->index(row, 0).data().toString().trimmed();
        }
        return shown;
    }

    StartFolder folder;
    TestServices doubles;
    HeldListing files{folder.at("game")};
    PosixProcesses processes;
    gui::QtBackgroundWork work;
    // Files, processes and background work are real here, while the remaining services are
    // doubles. They are declared above the launcher so that they exist before it and outlive it.
    Launcher launcher{Services{files, processes, doubles.secrets, doubles.random, doubles.dialogs,
                               doubles.timers, doubles.quit, doubles.pictures, work},
                      PosixDefaultPaths()};
    Forms& forms = launcher.forms();
    gui::View view{forms};
    gui::FormWindow& main = view.window("Fragdeck");
    gui::FormWindow& chooser = view.window("choosedir");
};

// While the game folder is being listed the chooser is up under the busy pointer and takes
// typing; the folders join the list once the listing ends.
TEST_F(FolderChooserInTheBackground, AListingThatTakesLongLeavesTheWindowWorking) {
    // The click must return while the listing is still held; a listing done on this thread would
    // block here for good.
    QTest::mouseClick(main.widgetFor("Command2"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chooser));
    EXPECT_EQ(doubles.dialogs.busyDepth, 1);
    EXPECT_FALSE(rows().contains("WBAND"));
    auto* text = WidgetOf<QLineEdit>(chooser, "cd_Dirtext");
    text->clear();
    QTest::keyClicks(text, "typed");
    // The typed text reaches the model although the listing has not ended.
    EXPECT_EQ(forms.choosedir.control("cd_Dirtext").text(), "typed");

    files.release();
    // The wait keeps handling events, which lets the background result reach the window; it gives
    // up after five seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return rows().contains("WBAND"); }, 5000));
    EXPECT_TRUE(rows().contains("id1"));
    // The busy state must be over by the time the folders are in the list.
    EXPECT_EQ(doubles.dialogs.busyDepth, 0);
    QTest::mouseClick(chooser.widgetFor("cd_cancel"), Qt::LeftButton);
    EXPECT_FALSE(chooser.isVisible());
    EXPECT_TRUE(main.isEnabled());
}

}  // namespace
}  // namespace fd::test
