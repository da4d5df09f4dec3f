#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Forms.h"
#include "gui/FormWindow.h"

namespace fd::gui {

// The program's windows: one per form, each shown and hidden as its model says. A window is
// built when its form is first shown or asked for, so start-up pays only for what it shows.
// The forms must outlive the view.
class View {
  public:
    explicit View(Forms& forms);

    FormWindow& window(const std::string& formName);

  private:
    FormWindow& build(size_t i);
    void cameUp(size_t i);
    // The window a form shown now was opened from: the one shown last that is still up.
    const QWidget* opener(size_t i) const;

    std::vector<FormModel*> forms_;
    std::vector<std::unique_ptr<FormWindow>> windows_;
    // The forms by the time they were last shown, the latest last.
    std::vector<size_t> shown_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace fd::gui
