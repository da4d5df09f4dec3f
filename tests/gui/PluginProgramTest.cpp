#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <string>

#include "GuiTestSupport.h"
#include "ProgramFixture.h"
#include "gui/ShapeWidgets.h"
#include "support/StandinGame.h"

namespace fd::test {
namespace {

// Pixels of a place given in twips.
QPoint Pixels(int left, int top) {
    // Fifteen twips make one pixel and the remainder is dropped: (1440, 200) becomes (96, 13).
    return QPoint(left / 15, top / 15);
}

class PluginProgramTest : public ProgramTest {
  protected:
    void SetUp() override {
        // The settings below name this program as Quake, so a launch runs it instead of a game.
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

    // Puts the plug-in into the plug-ins folder and loads it with the load button.
    void load(const std::string& name, const std::string& bytes) {
        PutFile(folder.at("plugins/" + name), bytes);
        main.findChild<QTabBar*>()->setCurrentIndex(4);
        doubles.dialogs.answerNextFile(folder.at("plugins/" + name));
        QTest::mouseClick(main.widgetFor("LoadPlug"), Qt::LeftButton);
        // A failed assertion here leaves only load(); the calling test goes on.
        ASSERT_TRUE(doubles.dialogs.messages.empty());
    }

    gui::FormWindow& main = view.window("Fragdeck");
};

// A plug-in whose controls all carry help texts, and an info object of two lines; its lines
// end with CR LF, as plug-in files do.
std::string HelpPlugin() {
    const std::string lines = R"(FragdeckPlugin
{
name: Helpful
}
info
{
name: Helpful rules
line: First line
line: Second line
}
checkbox
{
name: Downloads
help: Let clients download maps
width: 1500
height: 255
}
optionbutton
{
name: Fast
help: Run at double speed
ypos: 360
width: 1500
height: 255
}
button
{
name: ...
help: More rules
xpos: 3000
width: 255
height: 255
}
flagwindow
{
name: Rules:
help: Server rules
command: dmflags
flagbox
{
name: No health
help: Take out the health packs
numberifchecked: 1
ypos: 240
width: 2000
height: 255
}
}
)";
    std::string text;
    for (const char c : lines) {
        // A line feed becomes CR LF and other characters pass unchanged, so the literal above must
        // hold bare line feeds; a CR LF in it would turn into CR CR LF.
        text += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    return text;
}

TEST_F(PluginProgramTest, HelpTextsAreTheTooltipsOfTheirControls) {
    load("help.fdp", HelpPlugin());
    // Widgets are found by numbered names, not by the names in the plug-in: Downloads becomes
    // Check1 and the button named with three dots becomes Com_fw1.
    EXPECT_EQ(WidgetOf<QCheckBox>(main, "Check1")->toolTip().toStdString(),
              "Let clients download maps");
    EXPECT_EQ(WidgetOf<QRadioButton>(main, "Option1")->toolTip().toStdString(),
              "Run at double speed");
    EXPECT_EQ(main.widgetFor("Com_fw1")->toolTip().toStdString(), "More rules");

    QTest::mouseClick(main.widgetFor("Com_fw1"), Qt::LeftButton);
    gui::FormWindow& flags = view.window("flagwindow1");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&flags));
    EXPECT_EQ(flags.widgetFor("frm_fw1")->toolTip().toStdString(), "Server rules");
    // The boxes of a flag window share the name Check1 and are told apart by index, the first
    // being 0.
    EXPECT_EQ(flags.widgetFor("Check1", 0)->toolTip().toStdString(), "Take out the health packs");
}

TEST_F(PluginProgramTest, AboutPluginShowsTheInfoLinesAsLines) {
    load("help.fdp", HelpPlugin());
    QTest::mouseClick(main.widgetFor("b_aboutplug"), Qt::LeftButton);
    gui::FormWindow& about = view.window("Aboutplug");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    EXPECT_FALSE(main.isEnabled());
    EXPECT_EQ(WidgetOf<QLabel>(about, "Label1")->text().toStdString(), "Helpful rules");
    auto* text = WidgetOf<QPlainTextEdit>(about, "Textarea");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->toPlainText().toStdString(), "First line\nSecond line\n");
    // Two ended lines give three blocks, the last one empty after the final line feed.
    EXPECT_EQ(text->document()->blockCount(), 3);

    QTest::mouseClick(about.widgetFor("unloadplugin"), Qt::LeftButton);
    EXPECT_FALSE(about.isVisible());
    EXPECT_TRUE(main.isEnabled());
}

TEST_F(PluginProgramTest, LoadedThroughTheButtonItsControlsShowAndItsCommandsReachTheGame) {
    // A widget counts as visible only when its ancestors are shown too, so the tab has to be in
    // front before the checks below.
    main.findChild<QTabBar*>()->setCurrentIndex(4);
    ASSERT_TRUE(main.widgetFor("LoadPlug")->isVisible());
    doubles.dialogs.answerNextFile(folder.at("plugins/arena.fdp"));
    QTest::mouseClick(main.widgetFor("LoadPlug"), Qt::LeftButton);

    ASSERT_TRUE(doubles.dialogs.messages.empty());
    // The cast to a reference throws when the widget is of another class, which fails the test.
    EXPECT_EQ(dynamic_cast<gui::FrameBox&>(*main.widgetFor("frm_Plugin")).title().toStdString(),
              "Arena rules");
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
    EXPECT_EQ(dynamic_cast<gui::FrameBox&>(*flags.widgetFor("frm_fw1")).title().toStdString(),
              "Rules:");
    auto* noHealth = qobject_cast<QCheckBox*>(flags.widgetFor("Check1", 0));
    auto* weaponsStay = qobject_cast<QCheckBox*>(flags.widgetFor("Check1", 1));
    ASSERT_NE(noHealth, nullptr);
    ASSERT_NE(weaponsStay, nullptr);
    ASSERT_TRUE(noHealth->isVisible());
    EXPECT_EQ(noHealth->text(), "No health");
    EXPECT_FALSE(noHealth->isChecked());
    EXPECT_EQ(weaponsStay->text(), "Weapons stay");
    EXPECT_TRUE(weaponsStay->isChecked());
    // Weapons stay is checked from the start, so after this click both flags count in the script
    // below.
    QTest::mouseClick(noHealth, Qt::LeftButton);
    EXPECT_TRUE(noHealth->isChecked());
    QTest::mouseClick(flags.widgetFor("ok"), Qt::LeftButton);
    EXPECT_FALSE(flags.isVisible());
    EXPECT_TRUE(main.isEnabled());

    QTest::mouseClick(main.widgetFor("Runquake"), Qt::LeftButton);
    // The game is a process of its own, so its record may appear some time after the click.
    const auto record = WaitForStandinRecord(folder.path());
    ASSERT_TRUE(record.has_value());
    // The values follow the widgets: fraglimit takes the combo's 20, allow_download 1 the checked
    // box, and dmflags 5 the two flag boxes that were checked when OK closed their window.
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
