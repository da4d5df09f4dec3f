#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "gui/ShapeWidgets.h"
#include "gui/View.h"
#include "lifecycle/Launcher.h"
#include "support/Doubles.h"

namespace fd::test {
namespace {

// One caption on screen: where its text is drawn, in its window's coordinates.
struct Caption {
    const ControlModel* control;
    QString text;
    QRect drawn;
    int needed;     // the width the whole caption takes
    int available;  // the width the control gives it
};

QString Shown(const QString& text) {
    QString shown = text;
    return shown.remove(QLatin1Char('&'));
}

std::optional<Caption> CaptionOf(const ControlModel& c, QWidget& w, const QWidget& window) {
    const QPoint at = w.mapTo(&window, QPoint());
    const QFontMetrics metrics = w.fontMetrics();
    switch (c.kind()) {
        case ControlKind::CheckBox:
        case ControlKind::OptionButton: {
            auto& button = static_cast<QAbstractButton&>(w);
            const int needed = w.sizeHint().width();
            const int top = at.y() + (w.height() - metrics.height()) / 2;
            return Caption{&c, button.text(),
                           QRect(at.x(), top, std::min(needed, w.width()), metrics.height()),
                           needed, w.width()};
        }
        case ControlKind::Label: {
            auto& label = static_cast<QLabel&>(w);
            if (label.text().isEmpty() || !label.pixmap().isNull()) {
                return std::nullopt;
            }
            const QSize needed = w.sizeHint();
            return Caption{&c, label.text(),
                           QRect(at, QSize(std::min(needed.width(), w.width()),
                                           std::min(needed.height(), w.height()))),
                           needed.width(), w.width()};
        }
        case ControlKind::CommandButton: {
            auto& button = static_cast<QPushButton&>(w);
            const QSize text(metrics.horizontalAdvance(Shown(button.text())), metrics.height());
            QRect drawn(QPoint(), text);
            drawn.moveCenter(QRect(at, w.size()).center());
            return Caption{&c, button.text(), drawn, text.width() + 6, w.width()};
        }
        case ControlKind::Frame: {
            const QString& title = static_cast<gui::FrameBox&>(w).title();
            if (title.isEmpty()) {
                return std::nullopt;
            }
            const int needed = metrics.horizontalAdvance(title) + 10;
            return Caption{&c, title, QRect(at, QSize(needed, metrics.height())), needed,
                           w.width()};
        }
        default:
            return std::nullopt;
    }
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

std::string Describe(const Caption& c) {
    std::ostringstream out;
    out << c.control->form().name() << "." << c.control->name() << " \"" << c.text.toStdString()
        << "\" at " << c.drawn.x() << "," << c.drawn.y() << " " << c.drawn.width() << "x"
        << c.drawn.height() << ", needs " << c.needed << " of " << c.available;
    return out.str();
}

// Every window of the program, built as it runs, in each state the player can bring about:
// either game, each tab of the main window.
class CaptionLayoutTest : public testing::Test {
  protected:
    std::vector<Caption> shownCaptions(const gui::FormWindow& window) {
        std::vector<Caption> shown;
        for (const auto& owned : window.form().controls()) {
            const ControlModel& c = *owned;
            QWidget* w = window.widgetFor(c);
            if (c.poolMember() || w == nullptr || !w->isVisibleTo(&window)) {
                continue;
            }
            if (std::optional<Caption> caption = CaptionOf(c, *w, window)) {
                shown.push_back(*caption);
            }
        }
        return shown;
    }

    void checkWindow(const gui::FormWindow& window, const std::string& state) {
        const std::vector<Caption> shown = shownCaptions(window);
        for (size_t i = 0; i < shown.size(); ++i) {
            const Caption& a = shown[i];
            EXPECT_LE(a.needed, a.available) << state << ": cut " << Describe(a);
            QWidget* holder = window.widgetFor(*a.control)->parentWidget();
            if (dynamic_cast<gui::FrameBox*>(holder) != nullptr) {
                // Inside the etched lines on the frame's right.
                const QRect inner(holder->mapTo(&window, QPoint()), holder->size() - QSize(2, 0));
                EXPECT_TRUE(inner.contains(a.drawn))
                    << state << ": beyond its frame " << Describe(a);
            }
            for (size_t j = i + 1; j < shown.size(); ++j) {
                const Caption& b = shown[j];
                if (Holds(*a.control, *b.control) || Holds(*b.control, *a.control) ||
                    Designed(*a.control, *b.control)) {
                    continue;
                }
                EXPECT_FALSE(a.drawn.intersects(b.drawn))
                    << state << ": " << Describe(a) << " overlaps " << Describe(b);
            }
        }
    }

    TestServices doubles;
    Launcher launcher{doubles.services(), WindowsDefaultPaths()};
    Forms& forms = launcher.forms();
    gui::View view{forms};
};

TEST_F(CaptionLayoutTest, EveryCaptionShowsWholeAndNoneOverlapsAnother) {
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
    }
}

}  // namespace
}  // namespace fd::test
