/*
 * Keeps a window's own state and its controls, and tells listeners when that state changes. A
 * setter stores the new value before it calls changed(), which runs the listeners at once, so they
 * read the new value. add() gives ownership of a control to controls_ and puts a raw pointer in
 * byName_, the index that find() and control() read. Click, key and unload handlers run in the
 * order they were registered.
 */
#include "core/FormModel.h"

#include <stdexcept>
#include <utility>

namespace fd {

FormModel::FormModel(std::string name) : name_(std::move(name)) {}

void FormModel::setCaption(const std::string& caption) {
    if (caption_ != caption) {
        caption_ = caption;
        changed(Property::Caption);
    }
}

void FormModel::setEnabled(bool enabled) {
    if (enabled_ != enabled) {
        enabled_ = enabled;
        changed(Property::Enabled);
    }
}

void FormModel::setVisible(bool visible) {
    if (visible_ != visible) {
        visible_ = visible;
        changed(Property::Visible);
    }
}

void FormModel::setTag(const std::string& tag) {
    if (tag_ != tag) {
        tag_ = tag;
        changed(Property::Tag);
    }
}

// A plain control and array members may share a name because they are kept apart: without an index
// only the plain one is looked at, with an index only the members. A negative index, one past the
// end or an unfilled gap gives null.
ControlModel* FormModel::find(const std::string& name, std::optional<int16_t> index) {
    const auto found = byName_.find(name);
    if (found == byName_.end()) {
        return nullptr;
    }
    if (!index) {
        return found->second.plain;
    }
    const std::vector<ControlModel*>& members = found->second.members;
    return *index >= 0 && static_cast<size_t>(*index) < members.size()
               ? members[static_cast<size_t>(*index)]
               : nullptr;
}

const ControlModel* FormModel::find(const std::string& name, std::optional<int16_t> index) const {
    return const_cast<FormModel*>(this)->find(name, index);
}

ControlModel& FormModel::control(const std::string& name) {
    if (ControlModel* c = find(name)) {
        return *c;
    }
    throw std::out_of_range("no control " + name_ + "." + name);
}

const ControlModel& FormModel::control(const std::string& name) const {
    return const_cast<FormModel*>(this)->control(name);
}

ControlModel& FormModel::control(const std::string& name, int16_t index) {
    if (ControlModel* c = find(name, index)) {
        return *c;
    }
    throw std::out_of_range("no control " + name_ + "." + name + "(" + std::to_string(index) + ")");
}

const ControlModel& FormModel::control(const std::string& name, int16_t index) const {
    return const_cast<FormModel*>(this)->control(name, index);
}

ControlInit FormModel::add(ControlKind kind, const std::string& name, const std::string& container,
                           std::optional<int16_t> index) {
    if (find(name, index) != nullptr) {
        throw std::logic_error("duplicate control " + name_ + "." + name);
    }
    // The unique_ptr keeps the control at one address while controls_ grows, so the pointers in
    // byName_ and the reference in the returned ControlInit stay valid.
    controls_.push_back(std::make_unique<ControlModel>(
        *this, kind, name, container.empty() ? name_ : container, index));
    Named& named = byName_[name];
    if (!index) {
        named.plain = controls_.back().get();
    } else {
        if (*index < 0) {
            throw std::logic_error("negative index " + name_ + "." + name);
        }
        // Members may be added in any order. Index 3 in an empty vector makes its size 4 and
        // leaves 0 to 2 null, which find() reports as absent until they are added.
        if (named.members.size() <= static_cast<size_t>(*index)) {
            named.members.resize(static_cast<size_t>(*index) + 1, nullptr);
        }
        named.members[static_cast<size_t>(*index)] = controls_.back().get();
    }
    return ControlInit(*controls_.back());
}

// Containers are compared by name, so option buttons in another frame keep their state. The chosen
// button has to be skipped, or it would be cleared with the rest.
void FormModel::clearOtherOptions(const ControlModel& chosen) {
    for (auto& c : controls_) {
        if (c.get() != &chosen && c->kind() == ControlKind::OptionButton &&
            c->container() == chosen.container()) {
            c->setChosen(false);
        }
    }
}

void FormModel::design(int width, int height, BorderStyle border, bool inTaskBar, bool clientSize) {
    width_ = width;
    height_ = height;
    border_ = border;
    inTaskBar_ = inTaskBar;
    clientSize_ = clientSize;
}

void FormModel::placeAt(Placement placement, int left, int top) {
    placement_ = placement;
    placeLeft_ = left;
    placeTop_ = top;
}

void FormModel::onChange(ChangeListener listener) {
    changeListeners_.push_back(std::move(listener));
}

namespace {
template <typename List, typename... Args>
void runAll(const List& handlers, Args... args) {
    // A handler may add handlers; run the ones present when the event began.
    const size_t count = handlers.size();
    for (size_t i = 0; i < count; ++i) {
        handlers[i](args...);
    }
}
}  // namespace

void FormModel::onClick(Handler handler) {
    clickHandlers_.push_back(std::move(handler));
}
void FormModel::click() {
    runAll(clickHandlers_);
}
void FormModel::onKeyPress(KeyHandler handler) {
    keyHandlers_.push_back(std::move(handler));
}
void FormModel::keyPress(int key) {
    runAll(keyHandlers_, key);
}
void FormModel::onUnload(Handler handler) {
    unloadHandlers_.push_back(std::move(handler));
}
void FormModel::unload() {
    runAll(unloadHandlers_);
}

void FormModel::changed(Property property) {
    // The count is taken before the loop, so a listener added by another listener first hears the
    // next change.
    const size_t count = changeListeners_.size();
    for (size_t i = 0; i < count; ++i) {
        changeListeners_[i](property);
    }
}

}  // namespace fd
