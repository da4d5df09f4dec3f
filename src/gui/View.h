#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Forms.h"
#include "gui/FormWindow.h"

namespace fd::gui {

// The program's windows: one per form, each shown and hidden as its model says. The forms
// must outlive the view.
class View {
  public:
    explicit View(Forms& forms);

    FormWindow& window(const std::string& formName) const;

  private:
    std::vector<std::unique_ptr<FormWindow>> windows_;
};

}  // namespace fd::gui
