/*
 * Checks where dialogs appear: first the position arithmetic on plain rectangles, then real
 * windows opened by clicks on the form models. Those windows are compared by the centres of their
 * frames, with the opener moved between openings so that a remembered position would show up as a
 * failure. The launcher is built but its load is not called here.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "GuiTestSupport.h"
#include "gui/View.h"
#include "gui/WindowSize.h"
#include "lifecycle/Launcher.h"
#include "support/Doubles.h"

namespace fd::test {
namespace {

struct CentringCase {
    const char* name;
    QRect over;
    QSize frame;
    QPoint expected;
};

TEST(CentredOver, CentresOverTheOpenerAndKeepsWithinTheScreen) {
    const QRect screen(0, 0, 800, 600);
    // The second case centres at x = 600 + (200 - 300) / 2 = 550, but 550 + 300 passes 800, so x
    // becomes 500; y goes from 400 to 300 likewise. The third centres at -100,-70 and is pulled to
    // 0,0. A frame larger than the screen keeps its top left corner on it.
    const CentringCase cases[] = {
        {"centred", QRect(100, 100, 400, 300), QSize(200, 100), QPoint(200, 200)},
        {"past the right and bottom", QRect(600, 500, 200, 100), QSize(300, 300), QPoint(500, 300)},
        {"past the left and top", QRect(-50, -20, 100, 100), QSize(200, 200), QPoint(0, 0)},
        {"larger than the screen", QRect(100, 100, 400, 300), QSize(900, 700), QPoint(0, 0)},
    };
    for (const CentringCase& c : cases) {
        EXPECT_EQ(gui::CentredOver(c.over, c.frame, screen), c.expected) << c.name;
    }
}

// The program's dialogs, opened from where the player opens them.
class DialogPlacementTest : public testing::Test {
  protected:
    void SetUp() override {
        forms.Fragdeck.show();
        main.move(40, 30);
    }

    // Whether the window's centre lies within a pixel of the other's.
    static testing::AssertionResult CentredOn(const QWidget& window, const QWidget& opener) {
        // Frame geometry includes the title bar and borders. An odd difference in size cannot be
        // halved exactly, hence the tolerance of one pixel.
        const QPoint off = window.frameGeometry().center() - opener.frameGeometry().center();
        if (std::abs(off.x()) <= 1 && std::abs(off.y()) <= 1) {
            return testing::AssertionSuccess();
        }
        return testing::AssertionFailure()
               << window.objectName().toStdString() << " is off by " << off.x() << "," << off.y();
    }

    // The order of these members matters: each one below is built from those above it.
    TestServices doubles;
    Launcher launcher{doubles.services(), WindowsDefaultPaths()};
    Forms& forms = launcher.forms();
    gui::View view{forms};
    gui::FormWindow& main = view.window("Fragdeck");
};

TEST_F(DialogPlacementTest, ADialogOpensCentredOverTheMainWindowWhereverItIs) {
    const char* const openers[][2] = {
        {"Com_disable", "Disable"}, {"M_About", "About"}, {"M_Settings", "Settings"}};
    for (const auto& [button, dialog] : openers) {
        forms.Fragdeck.control(button).click();
        gui::FormWindow& window = view.window(dialog);
        ASSERT_TRUE(window.isVisible()) << dialog;
        EXPECT_TRUE(CentredOn(window, main));
        forms.form(dialog).hide();
        // The dialog was hidden directly and not closed by its own button, so the main form is
        // enabled by hand for the next click.
        forms.Fragdeck.enable();

        // Each time it opens, wherever the player moved the main window meanwhile.
        main.move(300, 200);
        forms.Fragdeck.control(button).click();
        EXPECT_TRUE(CentredOn(window, main));
        forms.form(dialog).hide();
        forms.Fragdeck.enable();
        main.move(40, 30);
    }
}

TEST_F(DialogPlacementTest, TheFolderChooserOpensOverTheWindowItIsOpenedFrom) {
    forms.Fragdeck.control("Command2").click();
    gui::FormWindow& chooser = view.window("choosedir");
    ASSERT_TRUE(chooser.isVisible());
    EXPECT_TRUE(CentredOn(chooser, main));
    // The chooser is one window used by both openers, so it is closed before Settings opens it
    // again.
    forms.choosedir.control("cd_cancel").click();

    forms.Fragdeck.control("M_Settings").click();
    gui::FormWindow& settings = view.window("Settings");
    // Moves Settings off the main window's centre, so a chooser still centred over the main window
    // would fail the check.
    settings.move(420, 150);
    forms.Settings.control("Command2").click();
    ASSERT_TRUE(chooser.isVisible());
    EXPECT_TRUE(CentredOn(chooser, settings));
}

}  // namespace
}  // namespace fd::test
