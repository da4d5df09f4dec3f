#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFontInfo>
#include <QTabBar>
#include <set>
#include <utility>
#include <vector>

#include "DrawnControls.h"
#include "gui/AddedWindows.h"
#include "gui/ShapeWidgets.h"
#include "gui/View.h"
#include "lifecycle/Launcher.h"
#include "support/Doubles.h"

namespace fd::test {
namespace {

// A dialog keeps this much free room on every side of its controls.
constexpr int kMargin = 8;
// What a title bar takes beside its title: the icon, the buttons and their room.
constexpr int kTitleBarExtras = 100;

bool IsFixed(const FormModel& form) {
    return form.border() == BorderStyle::FixedSingle || form.border() == BorderStyle::FixedDialog;
}

// Whether one control lies inside the other's frame.
bool Holds(const ControlModel& frame, const ControlModel& inner) {
    const FormModel& form = frame.form();
    for (const ControlModel* c = &inner; c->container() != form.name();) {
        c = form.find(c->container());
        if (c == nullptr) {
            return false;
        }
        if (c == &frame) {
            return true;
        }
    }
    return false;
}

// Overlaps the windows are designed with: a box standing on its frame's caption line.
bool Designed(const ControlModel& a, const ControlModel& b) {
    const std::set<std::pair<std::string, std::string>> designed = {{"autodown", "Frm_autodown"}};
    return designed.count({a.name(), b.name()}) > 0 || designed.count({b.name(), a.name()}) > 0;
}

// A tab strip shows what lies on its panel, below the row of tabs.
bool OnItsPanel(const gui::FormWindow& window, const Drawn& strip, const Drawn& other) {
    if (strip.control->kind() != ControlKind::TabStrip) {
        return false;
    }
    const auto* tabs = static_cast<gui::TabStrip*>(window.widgetFor(*strip.control));
    return strip.bounds().adjusted(0, tabs->bar()->height(), 0, 0).contains(other.bounds());
}

bool MayOverlap(const gui::FormWindow& window, const Drawn& a, const Drawn& b) {
    return Holds(*a.control, *b.control) || Holds(*b.control, *a.control) ||
           Designed(*a.control, *b.control) || OnItsPanel(window, a, b) || OnItsPanel(window, b, a);
}

std::string FontOf(const QWidget& w) {
    return QFontInfo(w.font()).family().toStdString() + " " + std::to_string(w.font().pointSizeF());
}

// Every window of the program, built as it runs, in each state the player can bring about:
// either game, each tab of the main window, and the windows the Game menu adds.
class CaptionLayoutTest : public testing::Test {
  protected:
    // The font of the main window is the font of every window, except the larger headings
    // whose own font the form gives.
    void checkFonts(const gui::FormWindow& window, const std::vector<Drawn>& drawn,
                    const std::string& state) {
        for (const Drawn& d : drawn) {
            const FontInfo& own = d.control->font();
            if (own.pointSize <= 0 && !own.bold) {
                EXPECT_EQ(FontOf(*window.widgetFor(*d.control)), mainFont())
                    << state << ": another font in " << Describe(d);
            }
        }
    }

    void checkInside(const gui::FormWindow& window, const Drawn& d, const std::string& state) {
        const int margin = IsFixed(window.form()) ? kMargin : 0;
        const QRect room =
            window.centralWidget()->rect().adjusted(margin, margin, -margin, -margin);
        EXPECT_TRUE(room.contains(d.bounds())) << state << ": at its window's edge " << Describe(d);
        QWidget* holder = window.widgetFor(*d.control)->parentWidget();
        if (const auto* frame = dynamic_cast<gui::FrameBox*>(holder)) {
            const QRect inside =
                frame->inside().translated(frame->mapTo(window.centralWidget(), QPoint()));
            EXPECT_TRUE(inside.contains(d.bounds()))
                << state << ": beyond its frame " << Describe(d);
        }
    }

    void checkWindow(const gui::FormWindow& window, const std::string& state) {
        const std::vector<Drawn> drawn = DrawnControls(window);
        for (size_t i = 0; i < drawn.size(); ++i) {
            const Drawn& a = drawn[i];
            EXPECT_LE(a.needed, a.available) << state << ": cut " << Describe(a);
            checkInside(window, a, state);
            for (size_t j = i + 1; j < drawn.size(); ++j) {
                const Drawn& b = drawn[j];
                if (!MayOverlap(window, a, b)) {
                    EXPECT_FALSE(a.overlaps(b))
                        << state << ": " << Describe(a) << " overlaps " << Describe(b);
                }
            }
        }
        checkFonts(window, drawn, state);
        if (IsFixed(window.form())) {
            const int title =
                QFontMetrics(QApplication::font()).horizontalAdvance(window.windowTitle());
            EXPECT_GE(window.centralWidget()->width(), title + kTitleBarExtras)
                << state << ": title cut in " << window.form().name();
        }
    }

    // Choose map... and Show command line...: their parts keep off the edge and share the
    // main window's font.
    void checkAddedWindow(const char* menuItem, const std::string& state) {
        forms.Fragdeck.control(menuItem).click();
        QDialog* dialog = nullptr;
        for (QDialog* open : view.window("Fragdeck").findChildren<QDialog*>()) {
            dialog = open->isVisible() ? open : dialog;
        }
        ASSERT_NE(dialog, nullptr) << menuItem;
        const std::string where = state + ", " + dialog->objectName().toStdString();
        const QRect room = dialog->rect().adjusted(1, 1, -1, -1);
        for (QWidget* part : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (part->isVisibleTo(dialog)) {
                EXPECT_TRUE(room.contains(part->geometry()))
                    << where << ": at the edge " << part->metaObject()->className();
            }
        }
        for (QWidget* part : dialog->findChildren<QWidget*>()) {
            EXPECT_EQ(FontOf(*part), mainFont())
                << where << ": another font in " << part->metaObject()->className();
        }
        EXPECT_EQ(FontOf(*dialog), mainFont()) << where;
        dialog->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::string mainFont() { return FontOf(view.window("Fragdeck")); }

    TestServices doubles;
    Launcher launcher{doubles.services(), WindowsDefaultPaths()};
    Forms& forms = launcher.forms();
    gui::View view{forms};
    gui::AddedWindows added{forms, launcher.services(), launcher.maps(), view};
};

TEST_F(CaptionLayoutTest, EveryControlShowsWholeWithinItsWindowAndNoneOverlapsAnother) {
    ControlModel& tab = forms.Fragdeck.control("Tab");
    for (const char* game : {"M_Quake", "M_Quake2"}) {
        forms.Fragdeck.control(game).click();
        for (FormModel* form : forms.all()) {
            gui::FormWindow& window = view.window(form->name());
            window.show();
            if (form == &forms.Fragdeck) {
                for (int i = 0; i < static_cast<int>(tab.tabs().size()); ++i) {
                    tab.setSelectedTab(i);
                    tab.click();
                    checkWindow(window, std::string(game) + ", tab " + tab.tabs()[i].caption);
                }
            } else {
                checkWindow(window, game);
            }
            window.hide();
        }
        view.window("Fragdeck").show();
        checkAddedWindow("M_ChooseMap", game);
        checkAddedWindow("M_ShowCommandLine", game);
    }
}

// A flag window takes its title from the plug-in, which may be long.
TEST_F(CaptionLayoutTest, AFlagWindowGrowsToShowItsWholeTitleAndBackAgain) {
    const QFontMetrics metrics(QApplication::font());
    for (FormModel* form : {&forms.flagwindow1, &forms.flagwindow2}) {
        gui::FormWindow& window = view.window(form->name());
        const int designed = window.centralWidget()->width();
        const std::string title = "Rules of the arena: items, weapons, damage and respawns";
        form->setCaption(title);
        EXPECT_GE(window.centralWidget()->width(),
                  metrics.horizontalAdvance(QString::fromStdString(title)) + kTitleBarExtras);
        EXPECT_GT(window.centralWidget()->width(), designed);
        form->setCaption("...");
        EXPECT_EQ(window.centralWidget()->width(), designed) << form->name();
    }
}

}  // namespace
}  // namespace fd::test
