/*
 * Ties forms to windows by a shared index: forms_[i], windows_[i] and a value i in shown_ mean the
 * same form. When a form becomes visible, or already is at construction, cameUp(i) records it and
 * build(i) makes its window if there is none. Each window is handed a callback to opener(), which
 * searches shown_ from the latest back.
 */
#include "gui/View.h"

#include <algorithm>
#include <stdexcept>

namespace fd::gui {

namespace {

const char* const kMainForm = "Fragdeck";

}  // namespace

View::View(Forms& forms) : forms_(forms.all()), windows_(forms_.size()) {
    for (size_t i = 0; i < forms_.size(); ++i) {
        // The forms outlive the view and keep this callback; the expired pointer stops it from
        // touching members that are gone.
        std::weak_ptr<bool> alive = alive_;
        forms_[i]->onChange([this, alive, i](Property p) {
            if (!alive.expired() && p == Property::Visible && forms_[i]->visible()) {
                cameUp(i);
                build(i);
            }
        });
        if (forms_[i]->visible()) {
            cameUp(i);
            build(i);
        }
    }
}

FormWindow& View::build(size_t i) {
    if (!windows_[i]) {
        const BorderStyle border = forms_[i]->border();
        const bool dialog =
            border == BorderStyle::FixedSingle || border == BorderStyle::FixedDialog;
        // This builds the main window first if need be. The main form itself must have neither of
        // these borders, or build() would call itself without end.
        FormWindow* owner = dialog ? &window(kMainForm) : nullptr;
        windows_[i] =
            std::make_unique<FormWindow>(*forms_[i], owner, [this, i] { return opener(i); });
    }
    return *windows_[i];
}

void View::cameUp(size_t i) {
    // Removing the old entry keeps each index in the list once: showing 0, 2 and 0 again leaves 2,
    // 0.
    shown_.erase(std::remove(shown_.begin(), shown_.end(), i), shown_.end());
    shown_.push_back(i);
}

const QWidget* View::opener(size_t i) const {
    for (auto at = shown_.rbegin(); at != shown_.rend(); ++at) {
        // The form being shown is usually the last entry itself, and hidden windows stay in the
        // list, so both are passed over.
        if (*at != i && windows_[*at] && windows_[*at]->isVisible()) {
            return windows_[*at].get();
        }
    }
    return nullptr;
}

FormWindow& View::window(const std::string& formName) {
    for (size_t i = 0; i < forms_.size(); ++i) {
        if (forms_[i]->name() == formName) {
            return build(i);
        }
    }
    throw std::out_of_range("no window " + formName);
}

}  // namespace fd::gui
