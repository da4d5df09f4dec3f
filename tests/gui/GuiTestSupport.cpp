/*
 * Shows a window through its model, and waits for activation only once it is exposed.
 */
#include "GuiTestSupport.h"

#include <QTest>

namespace fd::test {

bool ShowAndActivate(FormModel& form, gui::FormWindow& window) {
    form.show();
    window.activateWindow();
    return QTest::qWaitForWindowExposed(&window) && QTest::qWaitForWindowActive(&window);
}

}  // namespace fd::test
