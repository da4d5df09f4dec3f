#include "plugins/PluginObject.h"

#include <optional>

#include "core/NumberText.h"

namespace fd {

void PluginObject::set(PluginKey key, std::string value) {
    if (kind_ == PluginKind::Unknown) {
        return;
    }
    for (auto& [held, text] : values_) {
        if (held == key) {
            text = std::move(value);
            return;
        }
    }
    values_.emplace_back(key, std::move(value));
}

void PluginObject::addListEntry(std::string value) {
    if (kind_ == PluginKind::Unknown || value.empty() || listCount() == kComboListSlots) {
        return;
    }
    values_.emplace_back(PluginKey::List, std::move(value));
}

int PluginObject::listCount() const {
    int count = 0;
    for (const auto& entry : values_) {
        count += entry.first == PluginKey::List ? 1 : 0;
    }
    return count;
}

const std::string* PluginObject::find(PluginKey key) const {
    for (const auto& [held, text] : values_) {
        if (held == key) {
            return &text;
        }
    }
    return nullptr;
}

std::string PluginObject::text(PluginKey key) const {
    if (const std::string* value = find(key)) {
        return *value;
    }
    return key == PluginKey::Link ? "0" : "";
}

double PluginObject::number(PluginKey key) const {
    const std::string* value = find(key);
    return value == nullptr ? 0.0 : ReadLenientNumber(*value);
}

PluginList PluginObject::list() const {
    PluginList list;
    size_t filled = 0;
    for (const auto& [held, text] : values_) {
        if (held == PluginKey::List) {
            list[filled++] = text;
        }
    }
    return list;
}

namespace {

std::optional<PluginPlace> placeOf(const PluginObject& object) {
    const auto left = RoundToInt16(object.number(PluginKey::XPos));
    const auto top = RoundToInt16(object.number(PluginKey::YPos));
    const auto width = RoundToInt16(object.number(PluginKey::Width));
    const auto height = RoundToInt16(object.number(PluginKey::Height));
    if (!left || !top || !width || !height) {
        return std::nullopt;
    }
    return PluginPlace{*left, *top, *width, *height};
}

void claimPlaced(Forms& forms, Dialogs& dialogs, const PluginObject& o, const PluginPlace& at) {
    const std::string name = o.text(PluginKey::Name);
    const std::string help = o.text(PluginKey::Help);
    const int16_t checked = o.checked() ? 1 : 0;
    switch (o.kind()) {
        case PluginKind::Label:
            AddPluginLabel(forms, dialogs, name, at);
            break;
        case PluginKind::CheckBox:
            AddPluginCheckBox(forms, dialogs, name, at, o.text(PluginKey::CommandIfChecked), help,
                              checked);
            break;
        case PluginKind::OptionButton:
            AddPluginOption(forms, dialogs, name, at, o.text(PluginKey::CommandIfChecked), help,
                            o.text(PluginKey::Link), o.checked());
            break;
        case PluginKind::ComboBox:
            AddPluginCombo(forms, dialogs, name, at, o.text(PluginKey::Command), help, o.list());
            break;
        case PluginKind::Button:
            AddPluginButton(forms, name, at, help);
            break;
        case PluginKind::FlagBox:
            if (const auto flag = RoundToInt32(o.number(PluginKey::NumberIfChecked))) {
                AddPluginFlagBox(forms, dialogs, name, at, *flag, help, checked);
            }
            break;
        default:
            break;
    }
}

}  // namespace

void ClaimPluginObject(Forms& forms, Dialogs& dialogs, const PluginObject& object) {
    switch (object.kind()) {
        case PluginKind::Title:
            SetPluginTitle(forms, object.text(PluginKey::Name));
            return;
        case PluginKind::Info:
            SetPluginInfoTitle(forms, object.text(PluginKey::Name));
            return;
        case PluginKind::FlagWindow:
            AddPluginFlagWindow(forms, object.text(PluginKey::Name), object.text(PluginKey::Help),
                                object.text(PluginKey::Command));
            return;
        case PluginKind::Unknown:
            return;
        default:
            break;
    }
    if (const auto place = placeOf(object)) {
        claimPlaced(forms, dialogs, object, *place);
    }
}

}  // namespace fd
