/*
 * Runs the view against the form models and compares the two in both directions. A test changes a
 * ControlModel and reads the widget, or acts on the widget and reads the model and its click
 * handlers. Places are twips in the model and pixels in the widget, 15 twips to a pixel. Tests
 * that send mouse or key input show and activate the window first, and swap frames by hand where
 * the control lies in a hidden one.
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

// The cast inside `shown` has to match the widget class of the named control, since its result is
// used unchecked. `change` must set something other than the designed state, because `shown` is
// expected to be false before it runs.
struct ModelChange {
    const char* what;
    const char* control;
    std::function<void(ControlModel&)> change;
    std::function<bool(QWidget&)> shown;
};

TEST_F(RendererTest, EveryModelChangeShowsAtOnce) {
    const std::vector<ModelChange> cases = {
        {"caption", "Runquake", [](ControlModel& c) { c.setCaption("Run &Quake2"); },
         [](QWidget& w) { return qobject_cast<QPushButton*>(&w)->text() == "Run &Quake2"; }},
        {"label caption", "Label_Addpar",
         [](ControlModel& c) { c.setCaption("Additional Quake2 parameters:"); },
         [](QWidget& w) {
             return qobject_cast<QLabel*>(&w)->text() == "Additional Quake2 parameters:";
         }},
        {"frame caption", "frm_Plugin", [](ControlModel& c) { c.setCaption("Rocket Arena"); },
         [](QWidget& w) { return dynamic_cast<gui::FrameBox&>(w).title() == "Rocket Arena"; }},
        {"combo text", "mod", [](ControlModel& c) { c.setText("ctf"); },
         [](QWidget& w) { return qobject_cast<QComboBox*>(&w)->currentText() == "ctf"; }},
        {"enabled", "connect", [](ControlModel& c) { c.setEnabled(true); },
         [](QWidget& w) { return w.isEnabled(); }},
        {"visible", "com_dmflags", [](ControlModel& c) { c.setVisible(true); },
         [](QWidget& w) { return !w.isHidden(); }},
        {"list", "level",
         [](ControlModel& c) {
             // The designed list has one entry, so appending e1m1 and inserting dm6 at 0 makes
             // three, with dm6 first and e1m1 last. The text in the field must stay "None" while
             // the list shifts under it.
             c.addItem("e1m1");
             c.insertItem("dm6", 0);
         },
         [](QWidget& w) {
             auto& combo = *qobject_cast<QComboBox*>(&w);
             return combo.count() == 3 && combo.itemText(0) == "dm6" &&
                    combo.itemText(2) == "e1m1" && combo.currentText() == "None";
         }},
        {"status text", "temp1var", [](ControlModel& c) { c.setSimpleText("640"); },
         [](QWidget& w) { return qobject_cast<QLabel*>(&w)->text() == "640"; }},
        {"tooltip", "ram", [](ControlModel& c) { c.setToolTip("More memory"); },
         [](QWidget& w) { return w.toolTip() == "More memory"; }},
        {"check value", "monster", [](ControlModel& c) { c.setValue(1); },
         [](QWidget& w) { return qobject_cast<QCheckBox*>(&w)->isChecked(); }},
        {"place", "Runquake",
         [](ControlModel& c) {
             // 150, 300 and 1500 twips are 10, 20 and 100 pixels. The height is not set, so the
             // designed 33 pixels remain.
             c.setLeft(150);
             c.setTop(300);
             c.setWidth(1500);
         },
         [](QWidget& w) { return w.geometry() == QRect(10, 20, 100, 33); }},
    };
    for (const ModelChange& row : cases) {
        SCOPED_TRACE(row.what);
        QWidget* widget = main.widgetFor(row.control);
        ASSERT_NE(widget, nullptr);
        EXPECT_FALSE(row.shown(*widget));
        row.change(model.control(row.control));
        // No event loop runs between the change and this check, so the view has to update the
        // widget within the setter's call; an update queued for later would fail here.
        EXPECT_TRUE(row.shown(*widget));
    }
}

TEST_F(RendererTest, OptionButtonsFollowTheModelNotQt) {
    ControlModel& dedi = model.control("dedi");
    ControlModel& listen = model.control("listen");
    // The frame is enabled along with its buttons, because Qt keeps the children of a disabled
    // parent disabled.
    for (const char* name : {"ServerSettings", "listen", "dedi"}) {
        model.control(name).setEnabled(true);
    }
    ASSERT_TRUE(ShowAndActivate(model, main));
    // With no handlers attached, choosing the tab swaps no frames, so the next two lines do it.
    // The assertion on isVisible then makes sure the button can really be clicked.
    model.control("Tab").setSelectedTab(1);
    model.control("frm_general").setVisible(false);
    model.control("frm_gametype").setVisible(true);
    auto* dediButton = WidgetOf<QRadioButton>(main, "dedi");
    auto* listenButton = WidgetOf<QRadioButton>(main, "listen");
    ASSERT_TRUE(dediButton->isVisible());

    QTest::mouseClick(dediButton, Qt::LeftButton);
    EXPECT_TRUE(dedi.chosen());
    EXPECT_FALSE(listen.chosen());
    EXPECT_TRUE(dediButton->isChecked());
    EXPECT_FALSE(listenButton->isChecked());

    // A second click on the chosen button must not clear it, as a free Qt button would.
    QTest::mouseClick(dediButton, Qt::LeftButton);
    EXPECT_TRUE(dedi.chosen());
    EXPECT_TRUE(dediButton->isChecked());

    // One setter call has to update two widgets: choosing listen also releases dedi.
    listen.setChosen(true);
    EXPECT_TRUE(listenButton->isChecked());
    EXPECT_FALSE(dediButton->isChecked());
}

TEST_F(RendererTest, PlayerInputReachesTheModel) {
    ASSERT_TRUE(ShowAndActivate(model, main));
    ControlModel& mod = model.control("mod");
    auto* modCombo = WidgetOf<QComboBox>(main, "mod");
    // With the old text selected, the first typed letter replaces it, so the result is "ctf"
    // alone.
    modCombo->lineEdit()->selectAll();
    QTest::keyClicks(modCombo->lineEdit(), "ctf");
    EXPECT_EQ(mod.text(), "ctf");
    EXPECT_EQ(mod.listCount(), 2) << "typing must not add to the list";

    auto* ramCombo = WidgetOf<QComboBox>(main, "ram");
    ramCombo->setCurrentIndex(3);
    // Qt sends activated only when the user picks an entry, not for setCurrentIndex, so the test
    // emits it. Entry 3, counted from 0, is "20".
    emit ramCombo->activated(3);
    EXPECT_EQ(model.control("ram").text(), "20");

    int clicks = 0;
    ControlModel& sameclass = model.control("sameclass");
    sameclass.onClick([&] { ++clicks; });
    model.control("frm_general").setVisible(false);
    model.control("frm_warbands").setVisible(true);
    QTest::mouseClick(WidgetOf<QCheckBox>(main, "sameclass"), Qt::LeftButton);
    EXPECT_EQ(sameclass.value(), 1);
    // The click both sets the value to 1 and runs the handler. If the change of value raised a
    // click of its own, the count would be 2.
    EXPECT_EQ(clicks, 1);

    int runs = 0;
    model.control("Runquake").onClick([&] { ++runs; });
    QTest::mouseClick(WidgetOf<QPushButton>(main, "Runquake"), Qt::LeftButton);
    EXPECT_EQ(runs, 1);
}

// Each break character turns into one blank: \r\n gives two, a lone \r or \n gives one, so the 14
// pasted characters stay 14. The rule is tried on the field inside a combo box and on a plain line
// edit.
TEST_F(RendererTest, OneLineFieldsTakeLineBreaksAsBlanks) {
    gui::FormWindow& settings = view.window("Settings");
    struct Field {
        gui::FormWindow& window;
        ControlModel& control;
        QLineEdit* edit;
    };
    const std::vector<Field> fields = {
        {main, model.control("level"), WidgetOf<QComboBox>(main, "level")->lineEdit()},
        {settings, forms.Settings.control("QuakeDir"), WidgetOf<QLineEdit>(settings, "QuakeDir")},
    };
    for (const Field& field : fields) {
        SCOPED_TRACE(field.control.name());
        // setFocus gives a field the keyboard only while its window is active, so each row
        // activates its own window.
        ASSERT_TRUE(ShowAndActivate(field.window.form(), field.window));
        field.edit->setFocus();
        field.edit->selectAll();
        QGuiApplication::clipboard()->setText(QStringLiteral("e1m1\r\nquit\rx\ny"));
        QTest::keyClick(field.edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(field.control.text(), "e1m1  quit x y");
        EXPECT_EQ(field.edit->text(), "e1m1  quit x y");
        QTest::keyClicks(field.edit, "!");
        EXPECT_EQ(field.control.text(), "e1m1  quit x y!") << "the cursor stays where it was";
    }
}

// \xE9 opens a three-byte UTF-8 sequence that \x81 does not complete, so the text reads as
// Windows-1252, with \x81 shown as U+0081. After each keystroke the model must still hold those
// two bytes and not their UTF-8 forms.
TEST_F(RendererTest, TypingKeepsTheBytesOfATextThatIsNotUtf8) {
    ASSERT_TRUE(ShowAndActivate(model, main));
    ControlModel& mod = model.control("mod");
    mod.setText("caf\xE9\x81");
    QLineEdit* edit = WidgetOf<QComboBox>(main, "mod")->lineEdit();
    EXPECT_EQ(edit->text(), QStringLiteral(u"café\u0081"));
    edit->setFocus();
    // Moves the cursor to the end without selecting, so the s is added and replaces nothing.
    edit->end(false);
    QTest::keyClicks(edit, "s");
    EXPECT_EQ(mod.text(), "caf\xE9\x81s");
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(mod.text(), "caf\xE9\x81");
}

TEST_F(RendererTest, AHandlerThatUndoesAClickIsShown) {
    ASSERT_TRUE(ShowAndActivate(model, main));
    ControlModel& monster = model.control("monster");
    // The handler sets the value back while the click that turned the box on is still being
    // handled. Model and box must both end up off, so the view may not leave Qt's own checked
    // state standing.
    monster.onClick([&] { monster.setValue(0); });
    model.control("frm_general").setVisible(false);
    model.control("frm_warbands").setVisible(true);
    auto* box = WidgetOf<QCheckBox>(main, "monster");
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(monster.value(), 0);
    EXPECT_FALSE(box->isChecked());
}

TEST_F(RendererTest, TabClickSelectsThenClicks) {
    ControlModel& tab = model.control("Tab");
    int seen = -1;
    // Records what the model holds at the moment of the click. Reading 3 below therefore shows
    // that the selection reached the model before the handler ran.
    tab.onClick([&] { seen = tab.selectedTab(); });
    auto* strip = dynamic_cast<gui::TabStrip*>(main.widgetFor("Tab"));
    ASSERT_NE(strip, nullptr);
    QTabBar* bar = strip->bar();
    ASSERT_EQ(bar->count(), 5);
    EXPECT_EQ(bar->tabText(3), "Warbands");
    EXPECT_EQ(bar->tabToolTip(3), "Warbands options");

    // Changing the index makes the bar report a new current tab just as a mouse click on it would,
    // so this stands for the player's click.
    bar->setCurrentIndex(3);
    EXPECT_EQ(tab.selectedTab(), 3);
    EXPECT_EQ(seen, 3);

    // Back to -1, which is no tab index, so that a handler call would be noticed.
    seen = -1;
    tab.setSelectedTab(1);
    EXPECT_EQ(bar->currentIndex(), 1);
    EXPECT_EQ(seen, -1) << "a tab chosen by code raises no click";
}

TEST_F(RendererTest, DesignStateIsShownInPlace) {
    EXPECT_EQ(WidgetOf<QLabel>(main, "customgame")->text(), "Modification:");
    EXPECT_EQ(WidgetOf<QComboBox>(main, "ram")->currentText(), "8");
    EXPECT_EQ(WidgetOf<QComboBox>(main, "ram")->count(), 7);
    EXPECT_TRUE(WidgetOf<QCheckBox>(main, "autoaim")->isChecked());
    EXPECT_TRUE(WidgetOf<QRadioButton>(main, "checkmulti")->isChecked());
    EXPECT_FALSE(main.widgetFor("connect")->isEnabled());
    // The window is not shown in this test, so isVisible would be false for every control.
    // isHidden tells whether the control itself was hidden.
    EXPECT_TRUE(main.widgetFor("frm_gametype")->isHidden());
    EXPECT_EQ(main.widgetFor("frm_general")->geometry(), QRect(8, 24, 385, 273));
    // The button starts at 312 and is 33 high, so it ends at 345, the height expected of the
    // central widget below.
    EXPECT_EQ(main.widgetFor("Runquake")->geometry(), QRect(0, 312, 401, 33));
    QWidget* mod = main.widgetFor("mod");
    EXPECT_EQ(mod->parentWidget(), main.widgetFor("frm_general"));
    // The position counts from the corner of the parent frame, not of the window, which is why the
    // parent is checked first.
    EXPECT_EQ(mod->pos(), QPoint(8, 32));
    EXPECT_EQ(mod->width(), 169);
    // Controls of a frame inside a frame sit in the inner one.
    EXPECT_EQ(main.widgetFor("playernum")->parentWidget(), main.widgetFor("ServerSettings"));
    // The designed 297 x 401 pixels, with a margin of 8 about them: its frames start at 0, 0.
    EXPECT_EQ(view.window("Settings").centralWidget()->size(), QSize(313, 417));
    EXPECT_EQ(main.centralWidget()->size(), QSize(401, 345));
    EXPECT_EQ(WidgetOf<QLineEdit>(main, "password")->echoMode(), QLineEdit::Password);
}

// A frame draws its etched lines beside the room it gives its controls, never in it, so a box
// widened to that room (as "Disable auto-aiming" is) leaves them whole at every scale.
TEST_F(RendererTest, AFramesLinesLieOutsideTheRoomItGivesItsControlsAtEveryScale) {
    // Without a caption no letters are drawn, so they can neither enter the room nor supply the
    // dark pixels counted below.
    model.control("ServerSettings").setCaption("");
    auto* frame = dynamic_cast<gui::FrameBox*>(main.widgetFor("ServerSettings"));
    ASSERT_NE(frame, nullptr);
    const QRgb background = frame->palette().window().color().rgb();
    const QRgb dark = frame->palette().dark().color().rgb();
    for (const int scale : {1, 2}) {
        QImage image(frame->size() * scale, QImage::Format_RGB32);
        // At scale 2 the image has twice as many pixels each way while the frame still paints in
        // its own units. image.pixel() counts real pixels, so the room is multiplied by the scale
        // as well.
        image.setDevicePixelRatio(scale);
        image.fill(background);
        // The flags leave out DrawChildren, because the frame's controls would otherwise paint
        // into the room and be counted as its lines.
        frame->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        const QRect room(frame->inside().topLeft() * scale, frame->inside().size() * scale);
        int inRoom = 0;
        int darkPixels = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                inRoom += room.contains(x, y) && image.pixel(x, y) != background;
                darkPixels += image.pixel(x, y) == dark;
            }
        }
        EXPECT_EQ(inRoom, 0) << "at scale " << scale;
        // Guards the check before it, which a frame that drew nothing would also pass.
        EXPECT_GT(darkPixels, 0) << "at scale " << scale;
    }
}

// The label has no width in its model, so its size comes from the text and has to be taken again
// when the caption changes. Its place still follows the model.
TEST_F(RendererTest, AControlPlacedWithoutASizeTakesItsContentsSize) {
    ControlModel& title = forms.Aboutplug.control("Label1");
    ASSERT_EQ(title.width(), 0);
    QWidget* label = view.window("Aboutplug").widgetFor("Label1");
    title.setCaption("Rocket Arena 2");
    EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance("Rocket Arena 2"));
    EXPECT_GT(label->height(), 0);
    EXPECT_EQ(label->pos(), QPoint(8, 8));
}

TEST_F(RendererTest, PoolMembersAreShownAtExactlyTheirClaimedPlace) {
    ASSERT_TRUE(ShowAndActivate(model, main));
    model.control("frm_general").setVisible(false);
    model.control("frm_Plugin").setVisible(true);
    // Takes twips. A size of 0 given here is kept as 0 by 0, unlike that of Label1 of Aboutplug in
    // the test above, which is fitted to its text.
    auto claim = [&](const char* name, int16_t left, int16_t top, int16_t width, int16_t height) {
        ControlModel& c = model.control(name);
        c.setLeft(left);
        c.setTop(top);
        c.setWidth(width);
        c.setHeight(height);
        c.setVisible(true);
        return main.widgetFor(name);
    };
    int opened = 0;
    model.control("Com_fw1").onClick([&] { ++opened; });
    QWidget* unseen = claim("Com_fw1", 30, 30, 0, 0);
    EXPECT_EQ(unseen->size(), QSize(0, 0));
    // 30 twips are 2 pixels, so the point 3, 3 of the parent would fall on the button if it had
    // been given a usual size.
    const QPoint inside = unseen->parentWidget()->mapTo(&main, QPoint(3, 3));
    // The click goes to the window, so Qt has to look for the widget under the point. Sent to the
    // button itself, it would arrive whatever the button's size.
    QTest::mouseClick(main.windowHandle(), Qt::LeftButton, {}, inside);
    EXPECT_EQ(opened, 0) << "a button that cannot be seen cannot be clicked";
    EXPECT_EQ(claim("Label1", 600, 600, 0, 0)->size(), QSize(0, 0));

    // Boxes 240 twips apart lie one below the other, as the plug-in laid them out.
    EXPECT_EQ(claim("Check1", 120, 240, 2000, 195)->geometry(), QRect(8, 16, 133, 13));
    // 480 twips are 32 pixels, and Check1 ends at 16 + 13 = 29, so the two do not overlap. 2000 /
    // 15 is 133.3, cut to 133.
    EXPECT_EQ(claim("Check2", 120, 480, 2000, 195)->geometry(), QRect(8, 32, 133, 13));
    EXPECT_EQ(claim("Option1", 120, 720, 90, 195)->geometry(), QRect(8, 48, 6, 13));
}

TEST_F(RendererTest, AboutPluginShowsItsTextUnwrappedInItsOwnColours) {
    gui::FormWindow& about = view.window("Aboutplug");
    ASSERT_TRUE(ShowAndActivate(forms.Aboutplug, about));
    auto* area = WidgetOf<QPlainTextEdit>(about, "Textarea");
    // 300 letters in one line are wider than the area, so without wrapping the horizontal bar gets
    // a range to scroll.
    forms.Aboutplug.control("Textarea").setText(std::string(300, 'w') + "\r\nsecond line");
    EXPECT_EQ(area->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_TRUE(area->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(area->verticalScrollBar()->isVisible());
    EXPECT_GT(area->horizontalScrollBar()->maximum(), 0) << "the long line runs on";
    // A scroll area paints its contents on the viewport, so the colour is read there. Comparing it
    // with the application's Base as well shows that the area does not just use the default.
    const QPalette& shown = area->viewport()->palette();
    EXPECT_EQ(shown.color(QPalette::Base), area->palette().color(QPalette::Button));
    EXPECT_NE(shown.color(QPalette::Base), QApplication::palette().color(QPalette::Base));

    QWidget* title = about.widgetFor("Label1");
    EXPECT_EQ(title->palette().color(QPalette::WindowText),
              QApplication::palette().color(QPalette::Shadow));
}

}  // namespace
}  // namespace fd::test
