/*
 * Checks what concerns a form's window as a whole: visibility, title, borders, close requests,
 * menus, keys and pictures. The model decides and the window follows; a close request is refused
 * and turned into an unload or a button press for the form's handlers to answer. Handlers mostly
 * just count, so a test can tell one call from none or two. Tests that send keys or clicks show
 * and activate the window first, since shortcuts work only in an active one.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QWindow>
#include <functional>

#include "GuiTestSupport.h"
#include "RendererFixture.h"
#include "core/Forms.h"
#include "gui/ShapeWidgets.h"
#include "gui/View.h"

namespace fd::test {
namespace {

TEST_F(RendererTest, WindowFollowsItsForm) {
    EXPECT_FALSE(main.isVisible());
    model.setVisible(true);
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(main.windowTitle(), "Fragdeck");
    model.setCaption("Fragdeck - ctf");
    EXPECT_EQ(main.windowTitle(), "Fragdeck - ctf");
    model.disable();
    EXPECT_FALSE(main.isEnabled());
    model.enable();
    EXPECT_TRUE(main.isEnabled());
    model.setVisible(false);
    EXPECT_FALSE(main.isVisible());
}

TEST_F(RendererTest, CloseBoxAsksTheFormToUnload) {
    int unloads = 0;
    model.onUnload([&] { ++unloads; });
    model.setVisible(true);
    // close() returns false when the window refuses the close event. The handler only counts and
    // does not hide the form, so the window has to stay.
    EXPECT_FALSE(main.close());
    EXPECT_EQ(unloads, 1);
    EXPECT_TRUE(main.isVisible()) << "only the model may hide the window";
}

TEST_F(RendererTest, BordersAsTheFormsAsk) {
    const Qt::WindowFlags mainFlags = main.windowFlags();
    EXPECT_TRUE(mainFlags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(mainFlags & Qt::WindowMaximizeButtonHint);
    for (const char* name : {"Settings", "Disable", "Advanced", "dmflags", "flagwindow1",
                             "flagwindow2", "About", "Aboutplug", "choosedir"}) {
        SCOPED_TRACE(name);
        gui::FormWindow& dialog = view.window(name);
        const Qt::WindowFlags flags = dialog.windowFlags();
        EXPECT_TRUE(flags & Qt::WindowTitleHint);
        // The four hints are tested as one mask, so a single one of them being set fails the
        // check.
        EXPECT_FALSE(flags & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowMaximizeButtonHint | Qt::WindowSystemMenuHint));
        // The dialog has not been shown, yet its native window must already exist, because the
        // transient parent is a property of that window.
        ASSERT_NE(dialog.windowHandle(), nullptr);
        EXPECT_EQ(dialog.windowHandle()->transientParent(), main.windowHandle())
            << "minimised, it goes with the main window and comes back with it";
    }
    EXPECT_TRUE(view.window("Splash").windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(view.window("Splash").size(), QSize(291, 126));
}

TEST_F(RendererTest, AFixedWindowsCloseBoxPressesTheButtonThatClosesIt) {
    struct Closing {
        FormModel& form;
        const char* button;
    };
    const std::vector<Closing> cases = {
        {forms.Settings, "cancel"},     {forms.Disable, "Ok"},
        {forms.Advanced, "Command4"},   {forms.dmflags, "Command4"},
        {forms.flagwindow1, "ok"},      {forms.flagwindow2, "ok"},
        {forms.About, "cmdOK"},         {forms.Aboutplug, "unloadplugin"},
        {forms.choosedir, "cd_cancel"},
    };
    for (const Closing& row : cases) {
        SCOPED_TRACE(row.form.name());
        int presses = 0;
        int unloads = 0;
        row.form.control(row.button).onClick([&] { ++presses; });
        row.form.onUnload([&] { ++unloads; });
        gui::FormWindow& window = view.window(row.form.name());
        row.form.show();
        // A window without a close button can still be asked to close, by Alt+F4 for instance, and
        // close() stands for that. The request must arrive as one press of the named button and
        // not as an unload too.
        EXPECT_FALSE(window.close());
        EXPECT_EQ(presses, 1);
        EXPECT_EQ(unloads, 0);
    }
}

TEST_F(RendererTest, ADialogWithoutItsOwnerOnScreenStaysWhenMinimised) {
    gui::FormWindow& settings = view.window("Settings");
    ASSERT_TRUE(ShowAndActivate(forms.Settings, settings));
    ASSERT_FALSE(main.isVisible());
    settings.setWindowState(Qt::WindowMinimized);
    // Makes sure the window really was minimised, or the checks at the end would prove nothing.
    ASSERT_TRUE(settings.isMinimized());
    // The window comes back only while events are processed, so this waits in steps of 10 ms, at
    // most 50 times or about half a second, and stops as soon as it is restored.
    for (int wait = 0; wait < 50 && settings.isMinimized(); ++wait) {
        QTest::qWait(10);
    }
    EXPECT_FALSE(settings.isMinimized());
    EXPECT_TRUE(settings.isVisible());
}

TEST_F(RendererTest, MenusComeFromTheMenuItems) {
    QAction* save = main.actionFor("M_Save");
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->text(), "&Save configuration as...");
    EXPECT_EQ(save->shortcut(), QKeySequence(Qt::Key_F2));
    EXPECT_EQ(main.actionFor("M_Quake2")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F2));
    for (const char* separator : {"M_Seperator", "M_Seperator3"}) {
        EXPECT_TRUE(main.actionFor(separator)->isSeparator());
        EXPECT_TRUE(main.actionFor(separator)->text().isEmpty()) << "a style draws it on the line";
    }
    EXPECT_FALSE(main.actionFor("M_Quake")->isEnabled());
    EXPECT_EQ(main.actionFor("M_About")->menu(), nullptr) << "About sits in the bar itself";
    ASSERT_NE(main.actionFor("M_File")->menu(), nullptr);
    EXPECT_EQ(main.actionFor("M_File")->menu()->actions().size(), 8);

    int abouts = 0;
    model.control("M_About").onClick([&] { ++abouts; });
    // trigger() does what choosing the item does, so an item without a submenu still has to reach
    // its model's click handler.
    main.actionFor("M_About")->trigger();
    EXPECT_EQ(abouts, 1);

    model.control("M_Quake2").setEnabled(false);
    EXPECT_FALSE(main.actionFor("M_Quake2")->isEnabled());
}

TEST_F(RendererTest, MenuShortcutsClickTheirItem) {
    ASSERT_TRUE(ShowAndActivate(model, main));
    int switches = 0;
    model.control("M_Quake2").onClick([&] { ++switches; });
    // The key is sent to the window and not to the action, so this also covers Qt's matching of
    // the shortcut.
    QTest::keyClick(&main, Qt::Key_F2, Qt::ControlModifier);
    EXPECT_EQ(switches, 1);
    model.control("M_Quake2").setEnabled(false);
    // The item is off by now, so the same key must leave the count at 1.
    QTest::keyClick(&main, Qt::Key_F2, Qt::ControlModifier);
    EXPECT_EQ(switches, 1);
}

TEST_F(RendererTest, EnterPressesTheDefaultButtonUnlessAButtonHasFocus) {
    ASSERT_TRUE(ShowAndActivate(model, main));
    int runs = 0;
    int browses = 0;
    model.control("Runquake").onClick([&] { ++runs; });
    model.control("Command2").onClick([&] { ++browses; });
    auto* mod = WidgetOf<QComboBox>(main, "mod");
    mod->setFocus();
    QTest::keyClick(mod->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(runs, 1);
    // An editable combo box may add its text to the list on Return; the two designed entries must
    // remain two.
    EXPECT_EQ(mod->count(), 2);

    // Sent to the button itself, Return presses that button and must not run the default one as
    // well: runs stays 1 while browses becomes 1.
    QTest::keyClick(main.widgetFor("Command2"), Qt::Key_Return);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(browses, 1);

    // The keypad's Enter runs the game as Return does, and neither does while Run is off.
    QTest::keyClick(mod->lineEdit(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(runs, 2);
    model.control("Runquake").setEnabled(false);
    QTest::keyClick(mod->lineEdit(), Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(mod->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(runs, 2);
}

TEST_F(RendererTest, EscPressesTheCancelButton) {
    gui::FormWindow& about = view.window("About");
    int oks = 0;
    forms.About.control("cmdOK").onClick([&] { ++oks; });
    ASSERT_TRUE(ShowAndActivate(forms.About, about));
    QTest::keyClick(&about, Qt::Key_Escape);
    EXPECT_EQ(oks, 1);
    // cmdOK answers Esc as well as Return, so one handler counts both, going from 1 to 2.
    QTest::keyClick(about.widgetFor("cmdOK"), Qt::Key_Return);
    EXPECT_EQ(oks, 2);
}

TEST_F(RendererTest, SplashReportsKeysAndClicksOnce) {
    gui::FormWindow& splash = view.window("Splash");
    std::vector<int> keys;
    int clicks = 0;
    forms.Splash.onKeyPress([&](int key) { keys.push_back(key); });
    forms.Splash.onClick([&] { ++clicks; });
    ASSERT_TRUE(ShowAndActivate(forms.Splash, splash));

    QTest::keyClick(&splash, Qt::Key_A);
    QTest::keyClick(&splash, Qt::Key_Escape);
    QTest::keyClick(&splash, Qt::Key_Shift);
    // A without Shift arrives as a small letter and Esc as 27, while Shift alone types nothing and
    // is left out. Comparing the whole list also catches a key reported twice.
    EXPECT_EQ(keys, (std::vector<int>{'a', 27}));

    QTest::mouseClick(splash.widgetFor("Label3"), Qt::LeftButton);
    QTest::mouseClick(splash.widgetFor("Image1"), Qt::LeftButton);
    // The point 2, 2 is meant for the bare background, after a label and a picture. If a click on
    // a child were reported by its parent too, the total would exceed 3.
    QTest::mouseClick(splash.centralWidget(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(clicks, 3);
}

TEST_F(RendererTest, OwnPicturesAreDrawn) {
    gui::FormWindow& about = view.window("About");
    const QPixmap logo = WidgetOf<QLabel>(about, "Picture1")->pixmap();
    const QPixmap banner = WidgetOf<QLabel>(about, "Picture2")->pixmap();
    // A picture that failed to load would give a null pixmap of size 0 by 0, so the sizes also
    // show that both were found.
    EXPECT_EQ(logo.size(), QSize(128, 82));
    EXPECT_EQ(banner.size(), QSize(270, 35));
    EXPECT_EQ(about.widgetFor("Picture1")->toolTip(), "Graphic by the Fragdeck project");
}

}  // namespace
}  // namespace fd::test
