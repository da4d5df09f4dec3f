#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCheckBox>
#include <QComboBox>
#include <QTabBar>
#include <QTest>
#include <string>

#include "GuiTestSupport.h"
#include "ProgramFixture.h"
#include "support/StandinGame.h"

namespace fd::test {
namespace {

// Pixels of a place given in twips.
QPoint Pixels(int left, int top) {
    return QPoint(left / 15, top / 15);
}

class PluginProgramTest : public ProgramTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(InstallStandinGame(folder.path(), "quake"));
        ASSERT_EQ(::mkdir(folder.at("id1").c_str(), 0755), 0);
        ASSERT_EQ(::mkdir(folder.at("plugins").c_str(), 0755), 0);
        PutFile(folder.at("plugins/arena.fdp"), ReadWhole(FRAGDECK_ARENA_PLUGIN));
        // No splash, and the launcher stays open after the launch.
        PutFile(folder.at("SETTINGS.DEF"), folder.at("quake") + "\r\n" + folder.path() +
                                               "\r\n 0 \r\n 0 \r\n 0 \r\n" + folder.at("quake2") +
                                               "\r\n 0 \r\nc.txt\r\n");
        launcher.load();
        ASSERT_TRUE(ShowAndActivate(forms.Fragdeck, main));
    }

    gui::FormWindow& main = view.window("Fragdeck");
};

TEST_F(PluginProgramTest, LoadedThroughTheButtonItsControlsShowAndItsCommandsReachTheGame) {
    main.findChild<QTabBar*>()->setCurrentIndex(4);
    ASSERT_TRUE(main.widgetFor("LoadPlug")->isVisible());
    doubles.dialogs.answerNextFile(folder.at("plugins/arena.fdp"));
    QTest::mouseClick(main.widgetFor("LoadPlug"), Qt::LeftButton);

    ASSERT_TRUE(doubles.dialogs.messages.empty());
    EXPECT_EQ(forms.Fragdeck.control("frm_Plugin").caption(), "Arena rules");
    QWidget* label = main.widgetFor("Label1");
    ASSERT_TRUE(label->isVisible());
    EXPECT_EQ(label->pos(), Pixels(120, 240));
    auto* combo = WidgetOf<QComboBox>(main, "Combo1");
    ASSERT_TRUE(combo->isVisible());
    EXPECT_EQ(combo->pos(), Pixels(1440, 200));
    EXPECT_EQ(combo->currentText(), "20");
    EXPECT_EQ(combo->count(), 3);
    auto* check = WidgetOf<QCheckBox>(main, "Check1");
    EXPECT_TRUE(check->isVisible());
    EXPECT_TRUE(check->isChecked());
    EXPECT_EQ(check->text(), "Allow downloads");

    QTest::mouseClick(main.widgetFor("Com_fw1"), Qt::LeftButton);
    gui::FormWindow& flags = view.window("flagwindow1");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&flags));
    EXPECT_FALSE(main.isEnabled());
    EXPECT_EQ(flags.windowTitle(), "...");
    auto* noHealth = qobject_cast<QCheckBox*>(flags.widgetFor("Check1", 0));
    ASSERT_NE(noHealth, nullptr);
    ASSERT_TRUE(noHealth->isVisible());
    EXPECT_EQ(noHealth->text(), "No health");
    QTest::mouseClick(noHealth, Qt::LeftButton);
    EXPECT_EQ(forms.flagwindow1.control("Check1", 0).value(), 1);
    QTest::mouseClick(flags.widgetFor("ok"), Qt::LeftButton);
    EXPECT_FALSE(flags.isVisible());
    EXPECT_TRUE(main.isEnabled());

    QTest::mouseClick(main.widgetFor("Runquake"), Qt::LeftButton);
    const auto record = WaitForStandinRecord(folder.path());
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->script,
              "skill 1\r\n"
              " allow_download 1\r\n"
              " sv_maxspeed 400\r\n"
              "fraglimit 20\r\n"
              "dmflags 5\r\n"
              "\r\n");
    EXPECT_TRUE(doubles.dialogs.messages.empty());
}

}  // namespace
}  // namespace fd::test
