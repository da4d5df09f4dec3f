#include <gtest/gtest.h>

#include <QLabel>
#include <QWidget>
#include <string>
#include <vector>

#include "core/Forms.h"
#include "gui/View.h"

namespace fd::test {
namespace {

using Names = std::vector<std::string>;

bool IsDrawn(const ControlModel& c) {
    return c.kind() != ControlKind::MenuItem && c.kind() != ControlKind::Timer &&
           c.kind() != ControlKind::FileDialog;
}

// The children of every widget of the window, bottom to top, and the widgets that take the
// focus in the order Tab walks them.
struct Order {
    Names stacking;
    Names focus;
};

Order OrderOf(gui::FormWindow& window) {
    Order order;
    for (QWidget* parent : window.findChildren<QWidget*>()) {
        for (QObject* child : parent->children()) {
            if (child->isWidgetType() && !child->objectName().isEmpty()) {
                order.stacking.push_back(parent->objectName().toStdString() + "/" +
                                         child->objectName().toStdString());
            }
        }
    }
    for (QWidget* w = window.nextInFocusChain(); w != &window; w = w->nextInFocusChain()) {
        if (w->focusPolicy() != Qt::NoFocus && !w->objectName().isEmpty()) {
            order.focus.push_back(w->objectName().toStdString());
        }
    }
    return order;
}

// Every control of the main window shows, the last defined first.
void ShowEverything(FormModel& form) {
    const auto& controls = form.controls();
    for (auto c = controls.rbegin(); c != controls.rend(); ++c) {
        if (IsDrawn(**c)) {
            (*c)->setVisible(true);
        }
    }
}

// Widgets built when their controls first show stack and take the focus as if all had been
// built at once.
TEST(LateWidgets, TakeThePlaceOfWidgetsBuiltAtOnce) {
    Forms atOnce;
    ShowEverything(atOnce.Fragdeck);
    gui::View atOnceView(atOnce);
    const Order expected = OrderOf(atOnceView.window("Fragdeck"));

    Forms late;
    gui::View lateView(late);
    gui::FormWindow& window = lateView.window("Fragdeck");
    ShowEverything(late.Fragdeck);
    const Order built = OrderOf(window);

    ASSERT_GT(expected.focus.size(), 80u);
    EXPECT_EQ(built.stacking, expected.stacking);
    EXPECT_EQ(built.focus, expected.focus);
}

// A hidden control has a widget as soon as it is asked for, showing the model as it is now.
TEST(LateWidgets, AHiddenControlHasItsWidgetWhenAskedFor) {
    Forms forms;
    gui::View view(forms);
    gui::FormWindow& window = view.window("Fragdeck");
    ControlModel& label = forms.Fragdeck.control("Label7");
    label.setCaption("Rocket jumps");

    auto* widget = qobject_cast<QLabel*>(window.widgetFor(label));

    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->text().toStdString(), "Rocket jumps");
    EXPECT_TRUE(widget->isHidden());
    EXPECT_EQ(widget->parentWidget(), window.widgetFor("frm_Plugin"));
    EXPECT_EQ(window.widgetFor(label), widget);
    label.setVisible(true);
    EXPECT_FALSE(widget->isHidden());
}

}  // namespace
}  // namespace fd::test
