#pragma once

#include <QWidget>
#include <string>

#include "gui/FormWindow.h"

namespace fd::test {

// The widget of a control as its Qt class; fails the test when there is none.
template <typename T>
T* WidgetOf(const gui::FormWindow& window, const std::string& name) {
    return qobject_cast<T*>(window.widgetFor(name));
}

// Shows the window through its model and waits until it is exposed and active.
bool ShowAndActivate(FormModel& form, gui::FormWindow& window);

}  // namespace fd::test
