/*
 * Holds one control's properties and tells the change listeners when one is altered. Most setters
 * go through assign, which stores a value and reports success only when it differs, so setting the
 * same value again stays silent. setValue and setChosen can also run the click handlers, after the
 * listeners have heard of the change. ControlInit writes the same fields directly and returns
 * itself for chaining; it notifies nobody, clicks nothing and leaves other controls alone.
 */
#include "core/ControlModel.h"

#include <stdexcept>
#include <utility>

#include "core/FormModel.h"

namespace fd {

ControlModel::ControlModel(FormModel& form, ControlKind kind, std::string name,
                           std::string container, std::optional<int16_t> index)
    : form_(form),
      kind_(kind),
      name_(std::move(name)),
      container_(std::move(container)),
      index_(index) {}

namespace {
// Serves numbers, flags, lists and strings given by const reference, which it copies; a moved
// string picks the overload below, because an rvalue binds better to &&.
template <typename T>
bool assign(T& field, const T& value) {
    if (field == value) {
        return false;
    }
    field = value;
    return true;
}

// The setters' own parameter is moved in; no third string is made on the way.
bool assign(std::string& field, std::string&& value) {
    if (field == value) {
        return false;
    }
    field = std::move(value);
    return true;
}
}  // namespace

void ControlModel::setCaption(std::string caption) {
    if (assign(caption_, std::move(caption))) {
        changed(Property::Caption);
    }
}

void ControlModel::setText(std::string text) {
    if (assign(text_, std::move(text))) {
        changed(Property::Text);
    }
}

void ControlModel::setValue(int16_t value) {
    if (!assign(value_, value)) {
        return;
    }
    // From 0, setValue(1) notifies and then clicks; a second setValue(1) has already returned
    // above and does neither.
    changed(Property::Value);
    click();
}

void ControlModel::setChosen(bool chosen) {
    if (!assign(chosen_, chosen)) {
        return;
    }
    // The form clears the other options before anyone is notified, so listeners and handlers run
    // after that. Setting false skips both this step and the click, and only notifies.
    if (chosen_) {
        form_.clearOtherOptions(*this);
    }
    changed(Property::Value);
    // Reads the field again, not the parameter: a listener may have switched the option off during
    // changed(), and then no click follows.
    if (chosen_) {
        click();
    }
}

void ControlModel::setEnabled(bool enabled) {
    if (assign(enabled_, enabled)) {
        changed(Property::Enabled);
    }
}

void ControlModel::setVisible(bool visible) {
    if (assign(visible_, visible)) {
        changed(Property::Visible);
    }
}

void ControlModel::setTag(std::string tag) {
    if (assign(tag_, std::move(tag))) {
        changed(Property::Tag);
    }
}

// Left, top, width and height all report Place, so a listener cannot tell which one moved and has
// to read all four.
void ControlModel::setLeft(int16_t left) {
    if (assign(left_, left)) {
        changed(Property::Place);
    }
}

void ControlModel::setTop(int16_t top) {
    if (assign(top_, top)) {
        changed(Property::Place);
    }
}

// The result says whether the width was accepted, not whether it changed: -1 gives false and
// leaves width_ as it was, while the present width gives true without a notification.
bool ControlModel::setWidth(int16_t width) {
    if (width < 0) {
        return false;
    }
    if (assign(width_, width)) {
        changed(Property::Place);
    }
    return true;
}

bool ControlModel::setHeight(int16_t height) {
    if (height < 0) {
        return false;
    }
    if (assign(height_, height)) {
        changed(Property::Place);
    }
    return true;
}

void ControlModel::setToolTip(std::string toolTip) {
    if (assign(toolTip_, std::move(toolTip))) {
        changed(Property::ToolTip);
    }
}

void ControlModel::setSimpleText(const std::string& text) {
    if (assign(simpleText_, text)) {
        changed(Property::SimpleText);
    }
}

void ControlModel::setPicture(const std::string& picture) {
    if (assign(picture_, picture)) {
        changed(Property::Picture);
    }
}

void ControlModel::insertItem(std::string text, int i) {
    // An index equal to the count is allowed and appends: with three items 3 is valid and 4
    // throws, before the list is touched.
    if (i < 0 || i > listCount()) {
        throw std::out_of_range("list index out of range: " + name_);
    }
    list_.insert(list_.begin() + i, std::move(text));
    changed(Property::List);
}

void ControlModel::addItem(std::string text) {
    list_.push_back(std::move(text));
    changed(Property::List);
}

void ControlModel::removeItem(int i) {
    // Here the count itself is out of range: with three items the last valid index is 2.
    if (i < 0 || i >= listCount()) {
        throw std::out_of_range("list index out of range: " + name_);
    }
    list_.erase(list_.begin() + i);
    changed(Property::List);
}

// Replaces the whole list with a single notification, where adding items one by one sends one for
// each.
void ControlModel::setList(const std::vector<std::string>& items) {
    if (assign(list_, items)) {
        changed(Property::List);
    }
}

void ControlModel::clear() {
    if (!list_.empty()) {
        list_.clear();
        changed(Property::List);
    }
    // Comes second, so listeners told of the emptied list still read the old text; each of the two
    // notifications is left out when its part was already empty.
    setText("");
}

void ControlModel::setSelectedTab(int index) {
    if (assign(selectedTab_, index)) {
        // A tab change is reported as Value too, but unlike setValue it runs no click handlers.
        changed(Property::Value);
    }
}

void ControlModel::onClick(ClickHandler handler) {
    clickHandlers_.push_back(std::move(handler));
}

void ControlModel::onChange(ChangeListener listener) {
    changeListeners_.push_back(std::move(listener));
}

// Runs the handlers in the order they were added, whatever enabled_ and visible_ say; a caller
// that must respect those has to check first.
void ControlModel::click() {
    // A handler may add handlers; run the ones present when the click began.
    const size_t count = clickHandlers_.size();
    for (size_t i = 0; i < count; ++i) {
        clickHandlers_[i]();
    }
}

void ControlModel::changed(Property property) {
    // Listeners added during a round first hear the next change. A setter called by a listener
    // notifies at once, so with two listeners, if the first sets the text on a Caption change, the
    // second hears Text before Caption.
    const size_t count = changeListeners_.size();
    for (size_t i = 0; i < count; ++i) {
        changeListeners_[i](property);
    }
}

ControlInit& ControlInit::caption(const std::string& v) {
    c_.caption_ = v;
    return *this;
}
ControlInit& ControlInit::text(const std::string& v) {
    c_.text_ = v;
    return *this;
}
ControlInit& ControlInit::list(const std::vector<std::string>& items) {
    c_.list_ = items;
    return *this;
}
ControlInit& ControlInit::checked(int16_t v) {
    c_.value_ = v;
    return *this;
}
// Does not clear the other options as setChosen does, so the caller must choose at most one in a
// group.
ControlInit& ControlInit::chosen(bool v) {
    c_.chosen_ = v;
    return *this;
}
ControlInit& ControlInit::off() {
    c_.enabled_ = false;
    return *this;
}
ControlInit& ControlInit::hidden() {
    c_.visible_ = false;
    return *this;
}
ControlInit& ControlInit::tag(const std::string& v) {
    c_.tag_ = v;
    return *this;
}
ControlInit& ControlInit::at(int16_t left, int16_t top, int16_t width, int16_t height) {
    c_.left_ = left;
    c_.top_ = top;
    c_.width_ = width;
    c_.height_ = height;
    return *this;
}
// Leaves width and height at whatever they were before.
ControlInit& ControlInit::at(int16_t left, int16_t top) {
    c_.left_ = left;
    c_.top_ = top;
    return *this;
}
ControlInit& ControlInit::lineTo(int16_t x2, int16_t y2) {
    c_.x2_ = x2;
    c_.y2_ = y2;
    return *this;
}
ControlInit& ControlInit::tip(const std::string& v) {
    c_.toolTip_ = v;
    return *this;
}
ControlInit& ControlInit::simpleText(const std::string& v) {
    c_.simpleText_ = v;
    return *this;
}
ControlInit& ControlInit::picture(const std::string& v) {
    c_.picture_ = v;
    return *this;
}
ControlInit& ControlInit::shortcut(const std::string& v) {
    c_.shortcut_ = v;
    return *this;
}
ControlInit& ControlInit::masked() {
    c_.masked_ = true;
    return *this;
}
ControlInit& ControlInit::multiLine() {
    c_.multiLine_ = true;
    return *this;
}
ControlInit& ControlInit::readOnly() {
    c_.readOnly_ = true;
    return *this;
}
ControlInit& ControlInit::defaultButton() {
    c_.isDefault_ = true;
    return *this;
}
ControlInit& ControlInit::cancelButton() {
    c_.isCancel_ = true;
    return *this;
}
ControlInit& ControlInit::separator() {
    c_.separator_ = true;
    return *this;
}

ControlInit& ControlInit::poolMember() {
    c_.poolMember_ = true;
    return *this;
}

ControlInit& ControlInit::scrollBars() {
    c_.scrollBars_ = true;
    return *this;
}

ControlInit& ControlInit::colours(SystemColour fore, SystemColour back) {
    c_.foreColour_ = fore;
    c_.backColour_ = back;
    return *this;
}
ControlInit& ControlInit::font(const std::string& family, double points, bool bold) {
    c_.font_ = FontInfo{family, points, bold};
    return *this;
}
ControlInit& ControlInit::tabs(const std::vector<TabInfo>& tabs) {
    c_.tabs_ = tabs;
    return *this;
}

}  // namespace fd
