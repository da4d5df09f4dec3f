#include <gtest/gtest.h>

#include "core/Forms.h"

namespace fd {
namespace {

TEST(ControlModel, CheckBoxClicksOnlyOnRealChange) {
    Forms forms;
    ControlModel& box = forms.Fragdeck.control("mpgame");
    int clicks = 0;
    box.onClick([&] { ++clicks; });
    box.setValue(0);
    EXPECT_EQ(clicks, 0);
    box.setValue(1);
    EXPECT_EQ(clicks, 1);
    box.setValue(1);
    EXPECT_EQ(clicks, 1);
    box.setValue(0);
    EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace fd
