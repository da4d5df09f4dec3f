#include "gui/View.h"

#include <stdexcept>

namespace fd::gui {

View::View(Forms& forms) {
    for (FormModel* form : forms.all()) {
        windows_.push_back(std::make_unique<FormWindow>(*form));
    }
}

FormWindow& View::window(const std::string& formName) const {
    for (const auto& w : windows_) {
        if (w->form().name() == formName) {
            return *w;
        }
    }
    throw std::out_of_range("no window " + formName);
}

}  // namespace fd::gui
