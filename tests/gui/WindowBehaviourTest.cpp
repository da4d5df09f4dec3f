/*
 * Drives the launcher's windows with simulated clicks, key presses and menu actions, and checks
 * the outcome on two sides: the state of the widgets and the values kept in the forms. The fixture
 * starts the launcher over test doubles and lays a view over the launcher's forms, so a click
 * travels from widget to form and its effects show up in the widgets again. Widgets are looked up
 * by name, and a control on a tab needs clickTab first, because a click is refused while its
 * widget is not visible.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include "GuiTestSupport.h"
#include "gui/ShapeWidgets.h"
#include "gui/View.h"
#include "lifecycle/Launcher.h"
#include "store/SettingsFile.h"
#include "support/Doubles.h"

namespace fd::test {
namespace {

// The program's launcher with the test doubles and fresh windows over it, after a normal
// start without the splash.
class WindowBehaviourTest : public testing::Test {
  protected:
    // The settings text is in place before load() is called, because the tests start from the
    // state load() leaves behind. The window is activated as well, since some tests send it
    // keyboard shortcuts.
    void SetUp() override {
        doubles.files.addFile(
            SettingsPath(doubles.files.currentDirectory(), doubles.files),
            "C:\\Games\\Quake\\Quake\r\nC:\\Games\\Quake\\Fragdeck\r\n 1 \r\n 1 \r\n"
            " 0 \r\nC:\\Games\\Quake2\\Quake2\r\n 0 \r\nCommandline.txt\r\n");
        launcher.load();
        ASSERT_TRUE(main.isVisible());
        ASSERT_TRUE(ShowAndActivate(forms.Fragdeck, main));
    }

    // Finds the tab by its caption and clicks the middle of its rectangle, so the switch takes the
    // same path as a user's click. An unknown caption records a failure, and the test goes on.
    void clickTab(const char* caption) {
        QTabBar* bar = dynamic_cast<gui::TabStrip&>(*main.widgetFor("Tab")).bar();
        for (int i = 0; i < bar->count(); ++i) {
            if (bar->tabText(i) == caption) {
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
                return;
            }
        }
        ADD_FAILURE() << "no tab " << caption;
    }
    // A failed assertion ends this helper but not the test that called it. The visibility check
    // catches a control whose tab is not in front.
    void click(const gui::FormWindow& window, const char* name) {
        QWidget* w = window.widgetFor(name);
        ASSERT_NE(w, nullptr) << name;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w->window())) << name;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w->window())) << name;
        ASSERT_TRUE(w->isVisible()) << name;
        QTest::mouseClick(w, Qt::LeftButton);
    }
    void click(const char* name) { click(main, name); }
    QString status(const gui::FormWindow& window, const char* name) const {
        return WidgetOf<QLabel>(window, name)->text();
    }

    // The order of these members matters: the launcher is built from the doubles, forms refers
    // into the launcher, the view is built on forms, and main refers to one of the view's windows.
    // Destruction runs the other way round, so the view goes before the forms it shows.
    TestServices doubles;
    Launcher launcher{doubles.services(), WindowsDefaultPaths()};
    Forms& forms = launcher.forms();
    gui::View view{forms};
    gui::FormWindow& main = view.window("Fragdeck");
};

TEST_F(WindowBehaviourTest, MultiplayerGameEnablesTheServerFrameAndConnectTurnsItOff) {
    clickTab("Game Type");
    QWidget* server = main.widgetFor("ServerSettings");
    ASSERT_TRUE(main.widgetFor("frm_gametype")->isVisible());
    EXPECT_FALSE(server->isEnabled());

    click("mpgame");
    EXPECT_TRUE(server->isEnabled());
    EXPECT_TRUE(main.widgetFor("playernum")->isEnabled());
    EXPECT_TRUE(main.widgetFor("option_connect")->isEnabled());
    EXPECT_FALSE(main.widgetFor("connect")->isEnabled());

    click("option_connect");
    EXPECT_FALSE(server->isEnabled());
    EXPECT_TRUE(main.widgetFor("connect")->isEnabled());
    EXPECT_FALSE(WidgetOf<QRadioButton>(main, "checkmulti")->isChecked());

    click("checkmulti");
    EXPECT_TRUE(server->isEnabled());
    EXPECT_FALSE(main.widgetFor("connect")->isEnabled());
}

TEST_F(WindowBehaviourTest, GameMenuAndItsShortcutsTurnTheWindow) {
    QAction* quake = main.actionFor("M_Quake");
    QAction* quake2 = main.actionFor("M_Quake2");
    quake2->trigger();
    EXPECT_EQ(forms.Fragdeck.GAME, 2);
    EXPECT_EQ(WidgetOf<QPushButton>(main, "Runquake")->text(), "Run &Quake2");
    // isHidden() tells whether the widget itself was hidden, so the answer does not depend on
    // which tab is in front, as isVisible() would.
    EXPECT_TRUE(main.widgetFor("ram")->isHidden());
    EXPECT_FALSE(quake2->isEnabled());
    EXPECT_TRUE(quake->isEnabled());

    // The disabled item's shortcut does nothing; the other one turns the window back.
    QTest::keyClick(&main, Qt::Key_F2, Qt::ControlModifier);
    EXPECT_EQ(forms.Fragdeck.GAME, 2);
    QTest::keyClick(&main, Qt::Key_F1, Qt::ControlModifier);
    EXPECT_EQ(forms.Fragdeck.GAME, 1);
    EXPECT_EQ(WidgetOf<QPushButton>(main, "Runquake")->text(), "Run &Quake");
    EXPECT_FALSE(main.widgetFor("ram")->isHidden());

    QTest::keyClick(&main, Qt::Key_F2, Qt::ControlModifier);
    EXPECT_EQ(forms.Fragdeck.GAME, 2);
    EXPECT_FALSE(quake2->isEnabled());
}

TEST_F(WindowBehaviourTest, WarbandsBoxesSumTheirBits) {
    auto* mod = WidgetOf<QComboBox>(main, "mod");
    mod->setCurrentIndex(1);
    // Qt emits activated for a choice the user makes, not for setCurrentIndex(), so the test emits
    // it by hand.
    emit mod->activated(1);
    ASSERT_EQ(forms.Fragdeck.control("mod").text(), "WBAND");
    clickTab("Warbands");
    ASSERT_TRUE(main.widgetFor("frm_warbands")->isEnabled());

    click("pulsar");
    click("beacon");
    // 640 is 128 for pulsar plus 512 for beacon. Clearing pulsar below takes its 128 off again and
    // leaves 512.
    EXPECT_EQ(forms.Fragdeck.gctemp, 640);
    EXPECT_EQ(status(main, "temp1var"), "640");
    click("pulsar");
    EXPECT_EQ(forms.Fragdeck.gctemp, 512);
    EXPECT_EQ(status(main, "temp1var"), "512");
    EXPECT_FALSE(WidgetOf<QCheckBox>(main, "pulsar")->isChecked());
}

TEST_F(WindowBehaviourTest, DeathmatchFlagsSumTheirBitsAndOkReturns) {
    main.actionFor("M_Quake2")->trigger();
    clickTab("Game Type");
    click("mpgame");
    click("com_dmflags");
    gui::FormWindow& flags = view.window("dmflags");
    ASSERT_TRUE(flags.isVisible());
    EXPECT_FALSE(main.isEnabled());

    for (const char* box : {"dmflag1", "dmflag4", "dmflag16384"}) {
        click(flags, box);
    }
    // The sum of the numbers in the three box names: 1 + 4 + 16384 = 16389.
    EXPECT_EQ(forms.dmflags.dflags, 16389);
    EXPECT_EQ(status(flags, "dmflagsvar"), "16389");

    click(flags, "Command4");
    EXPECT_FALSE(flags.isVisible());
    EXPECT_TRUE(main.isEnabled());
}

TEST_F(WindowBehaviourTest, DisableAnyDownloadsGreysTheFourBoxes) {
    main.actionFor("M_Quake2")->trigger();
    clickTab("Miscellanous");
    click("Com_disable");
    gui::FormWindow& disable = view.window("Disable");
    ASSERT_TRUE(disable.isVisible());
    const char* boxes[] = {"ad_player", "ad_model", "ad_sound", "ad_map"};
    // Ticked before the boxes are greyed, so the check further down can tell that greying a box
    // leaves its tick alone.
    click(disable, "ad_map");

    click(disable, "autodown");
    for (const char* box : boxes) {
        EXPECT_FALSE(disable.widgetFor(box)->isEnabled()) << box;
    }
    EXPECT_TRUE(WidgetOf<QCheckBox>(disable, "ad_map")->isChecked());

    click(disable, "autodown");
    for (const char* box : boxes) {
        EXPECT_TRUE(disable.widgetFor(box)->isEnabled()) << box;
    }
}

TEST_F(WindowBehaviourTest, EscClosesAbout) {
    main.actionFor("M_About")->trigger();
    gui::FormWindow& about = view.window("About");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    EXPECT_FALSE(main.isEnabled());
    QTest::keyClick(&about, Qt::Key_Escape);
    EXPECT_FALSE(about.isVisible());
    EXPECT_TRUE(main.isEnabled());
}

}  // namespace
}  // namespace fd::test
