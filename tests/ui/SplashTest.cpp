/*
 * Checks that the splash window closes in the same way whatever ends it: the timer, a click or a
 * key. The fixture builds the start-up situation with a hand-driven timer, so no test waits.
 * Closing leads to the main window if that is enabled and to the settings dialog if it is
 * disabled, and it must take effect only once.
 */
#include <functional>
#include <string>
#include <vector>

#include "ui/Splash.h"
#include "ui/UiFixture.h"

namespace fd::test {
namespace {

// The splash as start-up leaves it: shown, its timer running, the main window hidden.
class SplashScreen : public UiTest {
  protected:
    SplashScreen() {
        forms.Fragdeck.hide();
        forms.Splash.show();
        doubles.timers.startOnce(2000, tick);
    }

    // Default member initialisers run before the constructor body, so the callback is already
    // filled when the constructor hands it to the timer.
    std::function<void()> tick = [this] { CloseSplash(forms, doubles.timers); };
};

struct Trigger {
    const char* name;
    std::function<void(SplashScreen&, Forms&, ManualTimers&)> fire;
};

const std::vector<Trigger> kTriggers = {
    {"timer", [](SplashScreen&, Forms&, ManualTimers& t) { t.fire(); }},
    {"window click", [](SplashScreen&, Forms& f, ManualTimers&) { f.Splash.click(); }},
    {"typed key", [](SplashScreen&, Forms& f, ManualTimers&) { f.Splash.keyPress('x'); }},
    {"Enter", [](SplashScreen&, Forms& f, ManualTimers&) { f.Splash.keyPress(13); }},
    {"Esc", [](SplashScreen&, Forms& f, ManualTimers&) { f.Splash.keyPress(27); }},
    {"Frame1", [](SplashScreen&, Forms& f, ManualTimers&) { f.Splash.control("Frame1").click(); }},
    {"Image1", [](SplashScreen&, Forms& f, ManualTimers&) { f.Splash.control("Image1").click(); }},
    {"Label1", [](SplashScreen&, Forms& f, ManualTimers&) { f.Splash.control("Label1").click(); }},
    {"Label2", [](SplashScreen&, Forms& f, ManualTimers&) { f.Splash.control("Label2").click(); }},
    {"Label3", [](SplashScreen&, Forms& f, ManualTimers&) { f.Splash.control("Label3").click(); }},
    {"Label4", [](SplashScreen&, Forms& f, ManualTimers&) { f.Splash.control("Label4").click(); }},
};

TEST_F(SplashScreen, EveryTriggerEndsInTheMainWindow) {
    for (const Trigger& t : kTriggers) {
        SCOPED_TRACE(t.name);
        // The previous trigger has closed the splash and ended the timer, so the start-up
        // situation is rebuilt for each pass.
        forms.Fragdeck.hide();
        forms.Splash.show();
        doubles.timers.startOnce(2000, tick);
        t.fire(*this, forms, doubles.timers);
        EXPECT_TRUE(forms.Fragdeck.visible());
        EXPECT_FALSE(forms.Settings.visible());
        EXPECT_FALSE(forms.Splash.visible());
        // For clicks and keys this shows that closing also stops the pending timer.
        EXPECT_FALSE(doubles.timers.running());
    }
}

TEST_F(SplashScreen, FirstStartEndsInTheSettingsDialog) {
    // The disabled main window is the sign of a first start that closing looks at.
    forms.Fragdeck.disable();
    doubles.timers.fire();
    EXPECT_TRUE(forms.Settings.visible());
    EXPECT_FALSE(forms.Fragdeck.visible());
    EXPECT_FALSE(forms.Splash.visible());
}

TEST_F(SplashScreen, ClosesOnceWhenAClickAndTheTickBothArrive) {
    forms.Splash.keyPress('x');
    ASSERT_TRUE(forms.Fragdeck.visible());
    // Opening the About window disables the main window, the very condition that leads to the
    // settings dialog. If the late tick or click were handled a second time, Settings would appear
    // and the test would fail.
    main("M_About").click();
    ASSERT_FALSE(forms.Fragdeck.enabled());
    tick();
    forms.Splash.click();
    EXPECT_FALSE(forms.Settings.visible());
    EXPECT_TRUE(forms.About.visible());
}

}  // namespace
}  // namespace fd::test
