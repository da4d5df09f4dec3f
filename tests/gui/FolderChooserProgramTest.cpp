#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <filesystem>
#include <string>

#include "GuiTestSupport.h"
#include "ProgramFixture.h"

namespace fd::test {
namespace {

// The program started on a real game folder with a modification, without the splash.
class FolderChooserProgram : public ProgramTest {
  protected:
    void SetUp() override {
        for (const char* folder : {"game/id1/maps", "game/WBAND/maps", "configs"}) {
            std::filesystem::create_directories(this->folder.at(folder));
        }
        PutFile(this->folder.at("game/quake"), "");
        PutFile(this->folder.at("SETTINGS.DEF"),
                this->folder.at("game/quake") + "\r\n" + this->folder.path() +
                    "\r\n 0 \r\n 1 \r\n 0 \r\n" + this->folder.at("game/quake2") +
                    "\r\n 0 \r\nCommandline.txt\r\n");
        launcher.load();
        ASSERT_TRUE(ShowAndActivate(forms.Fragdeck, main));
    }

    // Opens a folder of the chooser's list as the player does, with a double click.
    void openFolder(const QString& name) {
        auto* list = WidgetOf<QListWidget>(chooser(), "cd_dirlist");
        ASSERT_NE(list, nullptr);
        for (int row = 0; row < list->count(); ++row) {
            QListWidgetItem* item = list->item(row);
            if (item->text().trimmed() == name) {
                list->scrollToItem(item);
                const QPoint at = list->visualItemRect(item).center();
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
                QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
                return;
            }
        }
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
    auto* list = WidgetOf<QListWidget>(chooser(), "cd_dirlist");
    EXPECT_EQ(list->currentItem()->text().trimmed(), "WBAND");
    EXPECT_EQ(list->item(list->count() - 1)->text().trimmed(), "maps");

    QTest::mouseClick(chooser().widgetFor("cd_OK"), Qt::LeftButton);
    EXPECT_FALSE(chooser().isVisible());
    EXPECT_TRUE(main.isEnabled());
    EXPECT_EQ(WidgetOf<QComboBox>(main, "mod")->currentText(), "WBAND");
    EXPECT_TRUE(doubles.dialogs.messages.empty());
}

TEST_F(FolderChooserProgram, TheSettingsDialogChoosesTheConfigurationFolder) {
    main.actionFor("M_Settings")->trigger();
    gui::FormWindow& settings = view.window("Settings");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&settings));
    QTest::mouseClick(settings.widgetFor("Command2"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chooser()));
    EXPECT_FALSE(settings.isEnabled());
    EXPECT_FALSE(main.isEnabled());
    EXPECT_EQ(chosenText().toStdString(), folder.path());

    openFolder("configs");
    QTest::mouseClick(chooser().widgetFor("cd_OK"), Qt::LeftButton);
    EXPECT_FALSE(chooser().isVisible());
    EXPECT_TRUE(settings.isEnabled());
    EXPECT_FALSE(main.isEnabled());
    EXPECT_EQ(WidgetOf<QLineEdit>(settings, "fd_cfgs")->text().toStdString(), folder.at("configs"));
    EXPECT_TRUE(doubles.dialogs.messages.empty());
}

}  // namespace
}  // namespace fd::test
