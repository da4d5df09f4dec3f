#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <map>
#include <string>

#include "GuiTestSupport.h"
#include "core/Forms.h"
#include "gui/View.h"

namespace fd::test {
namespace {

using Clicks = std::map<std::string, int>;

// Counts the clicks of every command button of the form.
class ButtonClicks {
  public:
    explicit ButtonClicks(FormModel& form) {
        for (const auto& c : form.controls()) {
            if (c->kind() == ControlKind::CommandButton) {
                const std::string name = c->name();
                clicks_[name] = 0;
                c->onClick([this, name] { ++clicks_[name]; });
            }
        }
    }
    // The buttons clicked since the last call, with their counts.
    Clicks take() {
        Clicks pressed;
        for (auto& [name, count] : clicks_) {
            if (count > 0) {
                pressed[name] = count;
            }
            count = 0;
        }
        return pressed;
    }

  private:
    std::map<std::string, int> clicks_;
};

struct WindowKeys {
    const char* form;
    const char* defaultButton;
    const char* cancelButton;  // empty: Esc presses nothing
};

TEST(DialogKeys, EnterPressesTheDefaultButtonAndEscOnlyARealCancelButton) {
    const WindowKeys windows[] = {
        {"Settings", "Command4", ""},      {"Disable", "Ok", ""},
        {"Advanced", "Command4", ""},      {"dmflags", "Command4", ""},
        {"Aboutplug", "unloadplugin", ""}, {"flagwindow1", "ok", ""},
        {"About", "cmdOK", "cmdOK"},
    };
    Forms forms;
    gui::View view(forms);
    for (const WindowKeys& row : windows) {
        SCOPED_TRACE(row.form);
        FormModel& form = forms.form(row.form);
        gui::FormWindow& window = view.window(row.form);
        ButtonClicks buttons(form);
        ASSERT_TRUE(ShowAndActivate(form, window));

        QTest::keyClick(&window, Qt::Key_Escape);
        const Clicks onEsc = *row.cancelButton ? Clicks{{row.cancelButton, 1}} : Clicks{};
        EXPECT_EQ(buttons.take(), onEsc);
        QTest::keyClick(&window, Qt::Key_Return);
        EXPECT_EQ(buttons.take(), (Clicks{{row.defaultButton, 1}}));
        form.hide();
    }
}

// A small window with an editable combo box and distinct default and cancel buttons.
class KeysFormModel : public FormModel {
  public:
    KeysFormModel() : FormModel("keys") {
        design(4500, 2000, BorderStyle::FixedSingle);
        add(ControlKind::ComboBox, "maps")
            .text("e1m1")
            .list({"e1m1", "e1m2"})
            .at(120, 120, 2000, 315);
        add(ControlKind::CommandButton, "go")
            .caption("&Go")
            .at(120, 600, 1335, 375)
            .defaultButton();
        add(ControlKind::CommandButton, "stop")
            .caption("&Stop")
            .at(1560, 600, 1335, 375)
            .cancelButton();
    }
};

class KeysForm : public testing::Test {
  protected:
    KeysFormModel form;
    gui::FormWindow window{form};
    ButtonClicks buttons{form};
};

TEST_F(KeysForm, EnterAndEscPressTheirOwnButtons) {
    ASSERT_TRUE(ShowAndActivate(form, window));
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_EQ(buttons.take(), (Clicks{{"go", 1}}));
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_EQ(buttons.take(), (Clicks{{"stop", 1}}));
}

// Enter that closes a window has its release go to the window in front next, and the toolkit
// builds the next key where it built the last: the same key object, never released here.
TEST_F(KeysForm, EnterPressesTheDefaultButtonAgainWhenTheWindowOpensAgain) {
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    for (int opened = 1; opened <= 2; ++opened) {
        ASSERT_TRUE(ShowAndActivate(form, window));
        QWidget* focus = window.focusWidget();
        QApplication::sendEvent(focus != nullptr ? focus : &window, &enter);
        EXPECT_EQ(buttons.take(), (Clicks{{"go", 1}})) << "opened " << opened << " times";
        form.hide();
    }
}

// With no default button to take Enter, the combo box itself gets the key.
TEST_F(KeysForm, EnterInAComboBoxNeverAddsTheTypedText) {
    form.control("go").setEnabled(false);
    ASSERT_TRUE(ShowAndActivate(form, window));
    auto* maps = WidgetOf<QComboBox>(window, "maps");
    maps->lineEdit()->selectAll();
    QTest::keyClicks(maps->lineEdit(), "dm6");
    QTest::keyClick(maps->lineEdit(), Qt::Key_Return);

    EXPECT_EQ(maps->count(), 2);
    EXPECT_EQ(maps->currentText(), "dm6");
    EXPECT_EQ(form.control("maps").list(), (std::vector<std::string>{"e1m1", "e1m2"}));
    EXPECT_EQ(form.control("maps").text(), "dm6");
    EXPECT_EQ(buttons.take(), Clicks{});
}

}  // namespace
}  // namespace fd::test
