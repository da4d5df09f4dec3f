/*
 * Checks how the chooser's folder list and drive box mirror their control models, in both
 * directions. The fixture fills the models after the widgets exist, so what the widgets show has
 * arrived through model changes. User actions are imitated by emitting the widgets' signals, and
 * the tests then read the models' text.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QListView>
#include <QStringList>

#include "GuiTestSupport.h"
#include "core/Forms.h"
#include "gui/View.h"

namespace fd::test {
namespace {

// The chooser's two lists drawn from models alone, with no handlers behind them.
class FolderWidgets : public testing::Test {
  protected:
    FolderWidgets() {
        // The constructor body runs after all members are initialised, so the view and its widgets
        // are already there to follow these changes.
        dirs.setList({"C:\\", "C:\\Games", "C:\\Games\\Quake", "C:\\Games\\Quake\\id1",
                      "C:\\Games\\Quake\\WBAND"});
        dirs.setText("C:\\Games\\Quake");
        drives.setList({"C:\\", "D:\\"});
        drives.setText("C:\\");
    }

    QStringList shownEntries() {
        QStringList shown;
        for (int number = 0; number < list->model()->rowCount(); ++number) {
            shown << row(number).data().toString();
        }
        return shown;
    }

    Forms forms;
    // References into forms, which is therefore declared first; the widgets further down need the
    // view in the same way.
    ControlModel& dirs = forms.choosedir.control("cd_dirlist");
    ControlModel& drives = forms.choosedir.control("cd_drivelist");
    gui::View view{forms};
    gui::FormWindow& window = view.window("choosedir");
    QListView* list = WidgetOf<QListView>(window, "cd_dirlist");
    QModelIndex row(int number) { return list->model()->index(number, 0); }
    QComboBox* driveBox = WidgetOf<QComboBox>(window, "cd_drivelist");
};

TEST_F(FolderWidgets, EntriesShowTheirOwnNamesIndentedBelowTheRoot) {
    ASSERT_NE(list, nullptr);
    // Each level below the root adds two blanks: C:\Games\Quake is two levels down and shows as
    // four blanks and "Quake". As the list's text it is also the current row, 2.
    EXPECT_EQ(shownEntries(),
              (QStringList{"C:\\", "  Games", "    Quake", "      id1", "      WBAND"}));
    EXPECT_EQ(list->currentIndex().row(), 2);

    // The same rule with slashes: /tmp/game/WBAND is three levels down, so it gets six blanks and
    // is row 3.
    dirs.setList({"/", "/tmp", "/tmp/game", "/tmp/game/WBAND", "/tmp/game/WBAND/maps"});
    dirs.setText("/tmp/game/WBAND");
    EXPECT_EQ(shownEntries(),
              (QStringList{"/", "  tmp", "    game", "      WBAND", "        maps"}));
    EXPECT_EQ(list->currentIndex().row(), 3);
}

TEST_F(FolderWidgets, OpeningAnEntryMakesItTheListsFolder) {
    int clicks = 0;
    dirs.onClick([&] { ++clicks; });
    emit list->activated(row(4));
    EXPECT_EQ(dirs.text(), "C:\\Games\\Quake\\WBAND");
    emit list->activated(row(0));
    EXPECT_EQ(dirs.text(), "C:\\");
    // A single click only reports a click and leaves the text at C:\, while the two activations
    // changed the text and reported none.
    emit list->clicked(row(1));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(dirs.text(), "C:\\");
}

TEST_F(FolderWidgets, TheDriveListShowsAndTakesTheChosenDrive) {
    ASSERT_NE(driveBox, nullptr);
    EXPECT_FALSE(driveBox->isEditable());
    EXPECT_EQ(driveBox->count(), 2);
    EXPECT_EQ(driveBox->currentText(), "C:\\");
    drives.setText("D:\\");
    EXPECT_EQ(driveBox->currentText(), "D:\\");
    driveBox->setCurrentIndex(0);
    // Changing the index from code does not emit activated, so the signal is sent by hand as a
    // user's choice would send it.
    emit driveBox->activated(0);
    EXPECT_EQ(drives.text(), "C:\\");
}

}  // namespace
}  // namespace fd::test
