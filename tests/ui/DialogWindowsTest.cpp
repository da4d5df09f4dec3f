/*
 * Checks the smaller windows opened from the main one. Opening one disables the main window and
 * its OK button reverses that; inside the Disable window one box greys the download boxes. Values
 * set in these windows outlast both greying and hiding by a game switch.
 */
#include <string>
#include <vector>

#include "ui/UiFixture.h"

namespace fd::test {
namespace {

struct DialogCase {
    const char* opener;
    const char* dialog;
    const char* ok;
};

class DialogWindows : public UiTest {
  protected:
    ControlModel& disable(const std::string& name) { return forms.Disable.control(name); }
};

// Visible and enabled are checked on both sides of the OK click, because a dialog that closed
// without enabling the main window would leave the player stuck.
TEST_F(DialogWindows, OpenerDisablesTheMainWindowAndOkEnablesIt) {
    const std::vector<DialogCase> cases = {
        {"Com_disable", "Disable", "Ok"},
        {"com_advanced", "Advanced", "Command4"},
        {"com_dmflags", "dmflags", "Command4"},
        {"M_About", "About", "cmdOK"},
    };
    for (const DialogCase& c : cases) {
        FormModel& dialog = forms.form(c.dialog);
        main(c.opener).click();
        EXPECT_TRUE(dialog.visible()) << c.dialog;
        EXPECT_FALSE(forms.Fragdeck.enabled()) << c.dialog;
        dialog.control(c.ok).click();
        EXPECT_FALSE(dialog.visible()) << c.dialog;
        EXPECT_TRUE(forms.Fragdeck.enabled()) << c.dialog;
    }
}

const char* const kDownloads[] = {"ad_player", "ad_model", "ad_sound", "ad_map"};

// Two boxes are ticked and two left clear, so the values at the end show that neither kind changes
// with the greying.
TEST_F(DialogWindows, DisableAnyDownloadsGreysTheFourBoxesAndKeepsTheirMarks) {
    disable("ad_player").setValue(1);
    disable("ad_map").setValue(1);
    disable("autodown").setValue(1);
    EXPECT_FALSE(disable("Frm_autodown").enabled());
    for (const char* name : kDownloads) {
        EXPECT_FALSE(disable(name).enabled()) << name;
    }
    disable("autodown").setValue(0);
    EXPECT_TRUE(disable("Frm_autodown").enabled());
    for (const char* name : kDownloads) {
        EXPECT_TRUE(disable(name).enabled()) << name;
    }
    EXPECT_EQ(disable("ad_player").value(), 1);
    EXPECT_EQ(disable("ad_model").value(), 0);
    EXPECT_EQ(disable("ad_sound").value(), 0);
    EXPECT_EQ(disable("ad_map").value(), 1);
}

TEST_F(DialogWindows, DownloadFrameIsEnabledExactlyWhileAutodownIsUnchecked) {
    // The repeats, 1 after 1 and 0 after 0, check that the frame follows the value and not the
    // number of times it was set.
    for (int16_t value : {1, 1, 0, 0, 1, 0, 1}) {
        disable("autodown").setValue(value);
        EXPECT_EQ(disable("Frm_autodown").enabled(), value == 0);
        EXPECT_EQ(disable("ad_sound").enabled(), value == 0);
    }
}

TEST_F(DialogWindows, HiddenBoxesKeepTheirValuesAcrossTheGameSwitch) {
    main("M_Quake2").click();
    disable("alt_tab").setValue(1);
    disable("autodown").setValue(1);
    forms.Advanced.control("maxspeed").setText("500");
    main("M_Quake").click();
    EXPECT_FALSE(disable("alt_tab").visible());
    EXPECT_EQ(disable("alt_tab").value(), 1);
    EXPECT_EQ(disable("autodown").value(), 1);
    // The frame stays greyed under Quake too, since autodown still holds 1.
    EXPECT_FALSE(disable("Frm_autodown").enabled());
    main("M_Quake2").click();
    EXPECT_FALSE(forms.Advanced.control("maxspeed").visible());
    EXPECT_EQ(forms.Advanced.control("maxspeed").text(), "500");
}

}  // namespace
}  // namespace fd::test
