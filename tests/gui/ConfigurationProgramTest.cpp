/*
 * Runs one configuration through a full round trip in the real main window: values are entered,
 * saved with F2, changed, loaded back with F3, and finally stored as the default with Ctrl+D. The
 * fixture puts a settings file and a plug-in in place before the launcher loads and the window is
 * shown. File dialogs are answered from paths handed over ahead of the key or click that asks for
 * them. The text written by F2 is kept, and the default file must match it exactly at the end.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <string>

#include "GuiTestSupport.h"
#include "ProgramFixture.h"
#include "ui/WarbandsOptions.h"

namespace fd::test {
namespace {

class ConfigurationProgramTest : public ProgramTest {
  protected:
    void SetUp() override {
        // A fatal failure here or in the last assertion of SetUp keeps the test body from running.
        ASSERT_EQ(::mkdir(folder.at("plugins").c_str(), 0755), 0);
        PutFile(folder.at("plugins/arena.fdp"), ReadWhole(FRAGDECK_ARENA_PLUGIN));
        PutFile(folder.at("SETTINGS.DEF"), "/usr/local/games/quake/quake\r\n" + folder.path() +
                                               "\r\n 1 \r\n 1 \r\n 0 \r\n/q2\r\n 0 \r\nc.txt\r\n");
        launcher.load();
        ASSERT_TRUE(ShowAndActivate(forms.Fragdeck, main));
    }

    // Types into a combo box's edit field as the player would.
    void type(const char* combo, const char* text) {
        QLineEdit* edit = WidgetOf<QComboBox>(main, combo)->lineEdit();
        // With everything selected the keystrokes replace the old entry instead of being inserted
        // into it.
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    void showTab(int index) { main.findChild<QTabBar*>()->setCurrentIndex(index); }
    QString comboText(gui::FormWindow& window, const char* name) {
        return WidgetOf<QComboBox>(window, name)->currentText();
    }
    bool checked(gui::FormWindow& window, const char* name) {
        return WidgetOf<QCheckBox>(window, name)->isChecked();
    }

    gui::FormWindow& main = view.window("Fragdeck");
};

TEST_F(ConfigurationProgramTest, F2SavesF3LoadsBackIntoAChangedWindowAndCtrlDMakesItTheDefault) {
    type("mod", "WBAND");
    type("level", "dm6");
    type("misc", "-nosound");
    showTab(1);
    QTest::mouseClick(main.widgetFor("mpgame"), Qt::LeftButton);
    type("hostname", "Lan party");
    // One expression both stores 513 in the form and applies it. After the load the label temp1var
    // must read 513 again, with beacon and sameclass checked and monster clear.
    ApplyWarbandsValue(forms, forms.Fragdeck.gctemp = 513);
    forms.Disable.control("cd_nocd").setValue(1);
    forms.Advanced.control("gravity").setText("600");
    showTab(4);
    // The answer has to be waiting before the click, because the click itself asks for the file.
    doubles.dialogs.answerNextFile(folder.at("plugins/arena.fdp"));
    QTest::mouseClick(main.widgetFor("LoadPlug"), Qt::LeftButton);
    // Combo1 is filled in only once the plug-in is loaded, so getting 50 back later means F3
    // restored the plug-in as well as its value.
    type("Combo1", "50");

    doubles.dialogs.answerNextFile(folder.at("party.fdc"));
    QTest::keyClick(&main, Qt::Key_F2);
    ASSERT_EQ(doubles.dialogs.requests.back().title, "Save Fragdeck configuration");
    const std::string saved = ReadWhole(folder.at("party.fdc"));
    ASSERT_EQ(SplitLines(saved).size(), 120u);

    type("level", "e1m1");
    type("misc", "None");
    QTest::mouseClick(main.widgetFor("unloadplugin"), Qt::LeftButton);
    showTab(1);
    // A second click clears the box, so finding it checked after F3 shows that the file set it.
    QTest::mouseClick(main.widgetFor("mpgame"), Qt::LeftButton);
    ApplyWarbandsValue(forms, forms.Fragdeck.gctemp = 0);
    forms.Disable.control("cd_nocd").setValue(0);
    forms.Advanced.control("gravity").setText("default(800)");

    doubles.dialogs.answerNextFile(folder.at("party.fdc"));
    QTest::keyClick(&main, Qt::Key_F3);
    ASSERT_EQ(doubles.dialogs.requests.back().title, "Load Fragdeck configuration");
    EXPECT_TRUE(doubles.dialogs.messages.empty());

    showTab(0);
    EXPECT_EQ(comboText(main, "mod"), "WBAND");
    EXPECT_EQ(comboText(main, "level"), "dm6");
    showTab(1);
    EXPECT_TRUE(checked(main, "mpgame"));
    EXPECT_TRUE(main.widgetFor("playernum")->isEnabled());
    EXPECT_EQ(comboText(main, "hostname"), "Lan party");
    showTab(2);
    EXPECT_EQ(comboText(main, "misc"), "-nosound");
    showTab(3);
    EXPECT_TRUE(checked(main, "beacon"));
    EXPECT_TRUE(checked(main, "sameclass"));
    EXPECT_FALSE(checked(main, "monster"));
    EXPECT_EQ(WidgetOf<QLabel>(main, "temp1var")->text(), "513");
    // A widget counts as visible only while its parents are shown too, so this tab must be in
    // front before Combo1 is checked.
    showTab(4);
    ASSERT_TRUE(main.widgetFor("Combo1")->isVisible());
    EXPECT_EQ(comboText(main, "Combo1"), "50");
    EXPECT_TRUE(main.widgetFor("unloadplugin")->isEnabled());
    EXPECT_TRUE(checked(view.window("Disable"), "cd_nocd"));
    EXPECT_EQ(comboText(view.window("Advanced"), "gravity"), "600");

    QTest::keyClick(&main, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(ReadWhole(folder.at("FD.DEF")), saved) << "the loaded state is the saved one";
    // WBAND was typed into mod and is listed ahead of None. The typed level dm6 does not enter the
    // map list, which holds None alone.
    EXPECT_EQ(ReadWhole(folder.at("MODLIST.DEF")), "WBAND\r\nNone\r\n");
    EXPECT_EQ(ReadWhole(folder.at("MAPLIST.DEF")), "None\r\n");
    EXPECT_TRUE(doubles.dialogs.messages.empty());
}

}  // namespace
}  // namespace fd::test
