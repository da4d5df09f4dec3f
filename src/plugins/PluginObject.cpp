/*
 * Turns the stored texts of a finished object into the arguments of a pool claim.
 * ClaimPluginObject serves the kinds without a position first; the rest need four numbers that fit
 * 16 bits before claimPlaced chooses the call by kind. Names, commands and help texts travel as
 * views, so the file's text must outlive the object.
 */
#include "plugins/PluginObject.h"

#include <algorithm>
#include <optional>

#include "core/NumberText.h"

namespace fd {

std::string_view PluginObject::text(PluginKey key) const {
    // A restarted object still holds the previous object's values, so the written bit decides and
    // not what the slot contains.
    if (has(key)) {
        return values_[static_cast<size_t>(key)];
    }
    // An option button without a link thus ends up with a Tag such as "cmd:0".
    return key == PluginKey::Link ? "0" : "";
}

double PluginObject::number(PluginKey key) const {
    return ReadLenientNumber(text(key));
}

PluginList PluginObject::list() const {
    // The slots past the count may hold an earlier object's entries.
    PluginList list{};
    // Slots past the count stay empty views, which AddPluginCombo skips.
    std::copy_n(list_.begin(), listCount_, list.begin());
    return list;
}

namespace {

std::optional<PluginPlace> placeOf(const PluginObject& object) {
    const auto left = RoundToInt16(object.number(PluginKey::XPos));
    const auto top = RoundToInt16(object.number(PluginKey::YPos));
    const auto width = RoundToInt16(object.number(PluginKey::Width));
    const auto height = RoundToInt16(object.number(PluginKey::Height));
    // One bad number drops the whole object: a width of 40000 is past 32767 and gives no place. A
    // key that was not written reads as 0, so an object without coordinates is still placed, at 0,
    // 0. The drop happens before a free member is sought, so it counts toward no limit.
    if (!left || !top || !width || !height) {
        return std::nullopt;
    }
    return PluginPlace{*left, *top, *width, *height};
}

void claimPlaced(PluginLoad& load, const PluginObject& o, const PluginPlace& at) {
    auto text = [&o](PluginKey key) { return o.text(key); };
    const int16_t checked = o.checked() ? 1 : 0;
    switch (o.kind()) {
        case PluginKind::Label:
            AddPluginLabel(load, text(PluginKey::Name), at);
            break;
        case PluginKind::CheckBox:
            AddPluginCheckBox(load, text(PluginKey::Name), at, text(PluginKey::CommandIfChecked),
                              text(PluginKey::Help), checked);
            break;
        case PluginKind::OptionButton:
            AddPluginOption(load, text(PluginKey::Name), at, text(PluginKey::CommandIfChecked),
                            text(PluginKey::Help), text(PluginKey::Link), o.checked());
            break;
        case PluginKind::ComboBox:
            AddPluginCombo(load, text(PluginKey::Name), at, text(PluginKey::Command),
                           text(PluginKey::Help), o.list());
            break;
        case PluginKind::Button:
            AddPluginButton(load, text(PluginKey::Name), at, text(PluginKey::Help));
            break;
        case PluginKind::FlagBox:
            // The flag's value has 32 bits, unlike the 16 of the coordinates; one that does not
            // fit drops the box before it takes a member.
            if (const auto flag = RoundToInt32(o.number(PluginKey::NumberIfChecked))) {
                AddPluginFlagBox(load, text(PluginKey::Name), at, *flag, text(PluginKey::Help),
                                 checked);
            }
            break;
        default:
            break;
    }
}

}  // namespace

void ClaimPluginObject(PluginLoad& load, const PluginObject& object) {
    Forms& forms = load.forms();
    auto text = [&object](PluginKey key) { return object.text(key); };
    // These kinds return before the coordinates are read, so a bad number there cannot drop them.
    switch (object.kind()) {
        case PluginKind::Title:
            SetPluginTitle(forms, text(PluginKey::Name));
            return;
        case PluginKind::Info:
            SetPluginInfoTitle(forms, text(PluginKey::Name));
            return;
        case PluginKind::FlagWindow:
            AddPluginFlagWindow(load, text(PluginKey::Name), text(PluginKey::Help),
                                text(PluginKey::Command));
            return;
        case PluginKind::Unknown:
            return;
        default:
            break;
    }
    if (const auto place = placeOf(object)) {
        claimPlaced(load, object, *place);
    }
}

}  // namespace fd
