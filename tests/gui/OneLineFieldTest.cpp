/*
 * Checks how a one-line field shows a text too wide for it. While the focus is elsewhere the
 * middle is cut out, and with the focus the whole text shows. The text goes in through the form's
 * model and is read back from model and widget, so a shortening that reached the stored value
 * would fail.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "GuiTestSupport.h"
#include "core/Forms.h"
#include "gui/OneLineField.h"
#include "gui/View.h"

namespace fd::test {
namespace {

class OneLineFieldTest : public testing::Test {
  protected:
    gui::OneLineField* field(const std::string& name) {
        return dynamic_cast<gui::OneLineField*>(settings.widgetFor(name));
    }

    Forms forms;
    gui::View view{forms};
    gui::FormWindow& settings = view.window("Settings");
};

TEST_F(OneLineFieldTest, ALongPathShowsItsStartAndItsEndUntilTheFieldHasTheFocus) {
    const std::string path = "/home/player/games/quake/installations/steam/rerelease/quake";
    forms.Settings.control("QuakeDir").setText(path);
    ASSERT_TRUE(ShowAndActivate(forms.Settings, settings));
    gui::OneLineField* quake = field("QuakeDir");
    // Focus goes to another field first, since a newly shown window may have given it to this one.
    field("Quake2dir")->setFocus();
    ASSERT_FALSE(quake->hasFocus());
    const QString shown = quake->shownText();
    EXPECT_TRUE(shown.startsWith("/home/")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("rerelease/quake")) << shown.toStdString();
    // The ellipsis character stands where the middle was cut.
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    EXPECT_LT(quake->fontMetrics().horizontalAdvance(shown), quake->width());

    quake->setFocus();
    ASSERT_TRUE(quake->hasFocus());
    EXPECT_EQ(quake->shownText().toStdString(), path);
    // Leaving the field must shorten the text again to the same result.
    field("Quake2dir")->setFocus();
    EXPECT_EQ(quake->shownText().toStdString(), shown.toStdString());
    // The text itself stays whole all the while.
    EXPECT_EQ(forms.Settings.control("QuakeDir").text(), path);
    EXPECT_EQ(quake->text().toStdString(), path);
}

TEST_F(OneLineFieldTest, ATextThatFitsShowsAsItIs) {
    ASSERT_TRUE(ShowAndActivate(forms.Settings, settings));
    for (const char* name : {"QuakeDir", "commandfile"}) {
        EXPECT_EQ(field(name)->shownText().toStdString(), field(name)->text().toStdString());
    }
}

}  // namespace
}  // namespace fd::test
