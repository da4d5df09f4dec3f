#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/Forms.h"
#include "support/Doubles.h"
#include "ui/WindowHandlers.h"

namespace fd::test {

// Fresh windows with every handler of this layer bound, as the program runs them.
class UiTest : public ::testing::Test {
  protected:
    UiTest() { ConnectWindowHandlers(forms, services); }

    ControlModel& main(const std::string& name) { return forms.Fragdeck.control(name); }

    void selectTab(int index) {
        main("Tab").setSelectedTab(index);
        main("Tab").click();
    }

    Forms forms;
    TestServices doubles;
    Services services = doubles.services();
};

}  // namespace fd::test
