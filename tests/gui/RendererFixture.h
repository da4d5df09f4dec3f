#pragma once

#include <gtest/gtest.h>

#include "core/Forms.h"
#include "gui/View.h"

namespace fd::test {

// Fresh models and fresh windows for every test; no handlers, so only the view acts.
class RendererTest : public testing::Test {
  protected:
    Forms forms;
    gui::View view{forms};
    gui::FormWindow& main = view.window("Fragdeck");
    MainForm& model = forms.Fragdeck;
};

}  // namespace fd::test
