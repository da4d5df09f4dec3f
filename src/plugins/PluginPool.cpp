/*
 * Writes parsed objects into the fixed controls. Claims on labels, boxes, options and combos share
 * one order: find a free member, set its name and place, then its Tag, and show it last. The Tag
 * does two jobs, marking the member as taken and, for several kinds, carrying its command. Flag
 * windows fill from the inside out: their boxes finish first and go to the first window with a
 * free Tag, and the window's own claim then takes that Tag, which sends later boxes to the next
 * window.
 */
#include "plugins/PluginPool.h"

#include <charconv>
#include <string>

namespace fd {

namespace {

using Getter = const std::string& (ControlModel::*)() const;
using Setter = void (ControlModel::*)(std::string);

// A setter raises nothing for the text a member already has, so a text is built only where it
// changes one: loading the same plug-in again copies nothing.
void write(ControlModel& member, Getter get, Setter set, std::string_view text) {
    if ((member.*get)() != text) {
        (member.*set)(std::string(text));
    }
}

void writeCaption(ControlModel& member, std::string_view text) {
    write(member, &ControlModel::caption, &ControlModel::setCaption, text);
}
void writeTag(ControlModel& member, std::string_view text) {
    write(member, &ControlModel::tag, &ControlModel::setTag, text);
}
void writeToolTip(ControlModel& member, std::string_view text) {
    write(member, &ControlModel::toolTip, &ControlModel::setToolTip, text);
}

// A full kind drops the object and reports its limit.
ControlModel* claimOrReport(PluginLoad& load, ControlModel* member, PoolLimit limit) {
    if (member == nullptr) {
        load.exceeded(limit);
    }
    // The pointer passes through unchanged, so the caller still has to test it for null.
    return member;
}

// False when the toolkit refused the size: the claim stops before the Tag, so the member
// stays free.
bool writePlace(ControlModel& member, const PluginPlace& place) {
    member.setLeft(place.left);
    member.setTop(place.top);
    // A refused width leaves the height unset. The new left and top remain, but the member is free
    // and the next claim overwrites them.
    return member.setWidth(place.width) && member.setHeight(place.height);
}

FlagWindowForm* firstFreeFlagWindow(Forms& forms) {
    for (int number : {1, 2}) {
        FlagWindowForm& window = forms.flagWindow(number);
        if (IsFreeTag(window.tag())) {
            return &window;
        }
    }
    return nullptr;
}

}  // namespace

void AddPluginLabel(PluginLoad& load, std::string_view name, const PluginPlace& place) {
    ControlModel* label = claimOrReport(load, load.freeLabel(), PoolLimit::Labels);
    if (label == nullptr) {
        return;
    }
    writeCaption(*label, name);
    // After a refusal the Tag is still free, so the next label gets this same member.
    if (!writePlace(*label, place)) {
        return;
    }
    // A label has no command to store, so a fixed mark takes the member.
    writeTag(*label, kInUse);
    label->setVisible(true);
}

void AddPluginCheckBox(PluginLoad& load, std::string_view name, const PluginPlace& place,
                       std::string_view command, std::string_view help, int16_t checked) {
    ControlModel* box = claimOrReport(load, load.freeCheckBox(), PoolLimit::CheckBoxes);
    if (box == nullptr) {
        return;
    }
    writeCaption(*box, name);
    if (!writePlace(*box, place)) {
        return;
    }
    writeTag(*box, command);
    writeToolTip(*box, help);
    box->setValue(checked);
    box->setVisible(true);
}

void AddPluginOption(PluginLoad& load, std::string_view name, const PluginPlace& place,
                     std::string_view command, std::string_view help, std::string_view link,
                     bool selected) {
    ControlModel* option = claimOrReport(load, load.freeOption(), PoolLimit::OptionButtons);
    if (option == nullptr) {
        return;
    }
    writeCaption(*option, name);
    if (!writePlace(*option, place)) {
        return;
    }
    // The command "a" with the link "2" gives "a:2"; the reserved length is 1 + 1 + 1 = 3, enough
    // to build the Tag without growing.
    std::string tag;
    tag.reserve(command.size() + 1 + link.size());
    tag += command;
    tag += ':';
    tag += link;
    writeTag(*option, tag);
    writeToolTip(*option, help);
    // The Tag comes first, so the link is already in place when the button becomes chosen.
    option->setChosen(selected);
    option->setVisible(true);
}

void AddPluginCombo(PluginLoad& load, std::string_view name, const PluginPlace& place,
                    std::string_view command, std::string_view help, const PluginList& list) {
    ControlModel* combo = claimOrReport(load, load.freeCombo(), PoolLimit::ComboBoxes);
    if (combo == nullptr) {
        return;
    }
    // A combo box shows its name as its text, not as a caption.
    write(*combo, &ControlModel::text, &ControlModel::setText, name);
    combo->setLeft(place.left);
    combo->setTop(place.top);
    if (!combo->setWidth(place.width)) {
        return;
    }
    writeTag(*combo, command);
    writeToolTip(*combo, help);
    for (std::string_view entry : list) {
        // The list always has ten slots; with three entries in the file the other seven are empty
        // and add nothing.
        if (!entry.empty()) {
            combo->addItem(std::string(entry));
        }
    }
    combo->setVisible(true);
}

void AddPluginButton(PluginLoad& load, std::string_view name, const PluginPlace& place,
                     std::string_view help) {
    // The buttons pair with the windows by number: the first one claimed names flag window 1, the
    // second names window 2. A further button finds both Tags taken and is dropped without a
    // message.
    for (int number : {1, 2}) {
        ControlModel& button = load.flagWindowButton(number);
        if (!IsFreeTag(button.tag())) {
            continue;
        }
        writeCaption(button, name);
        if (!writePlace(button, place)) {
            // A refused size ends the claim; the other button is not tried, so the pairing with
            // the windows does not shift.
            return;
        }
        writeToolTip(button, help);
        button.setVisible(true);
        writeTag(button, kInUse);
        load.forms().flagWindow(number).setCaption(std::string(name));
        return;
    }
}

void AddPluginFlagWindow(PluginLoad& load, std::string_view name, std::string_view help,
                         std::string_view command) {
    Forms& forms = load.forms();
    FlagWindowForm* window = firstFreeFlagWindow(forms);
    // No limit is reported here, because the boxes of a surplus window have done so already: a
    // third window with five boxes gives one message and four counted drops.
    if (window == nullptr) {
        return;
    }
    // The inner frame has a different control name in each window, so the window's address selects
    // it.
    ControlModel& frame = window->control(window == &forms.flagwindow1 ? "frm_fw1" : "frm_fw2");
    writeCaption(frame, name);
    writeToolTip(frame, help);
    // Taking the Tag closes the window to further boxes, so it must happen only after the window's
    // own boxes have been claimed.
    window->setTag(std::string(command));
}

void AddPluginFlagBox(PluginLoad& load, std::string_view name, const PluginPlace& place,
                      int32_t flag, std::string_view help, int16_t checked) {
    FlagWindowForm* window = firstFreeFlagWindow(load.forms());
    if (window == nullptr) {
        load.exceeded(PoolLimit::FlagWindows);
        return;
    }
    ControlModel* box = load.freeFlagBox(window == &load.forms().flagwindow1 ? 1 : 2);
    // A window that is full drops the box silently, since the limit above concerns windows and not
    // boxes.
    if (box == nullptr) {
        return;
    }
    writeCaption(*box, name);
    if (!writePlace(*box, place)) {
        return;
    }
    char digits[16];
    // The longest value, "-2147483648", has 11 characters, so 16 are enough and the conversion
    // cannot fail. No terminating zero is written, so the view's length comes from the returned
    // pointer.
    const auto written = std::to_chars(digits, digits + sizeof digits, flag);
    writeTag(*box, std::string_view(digits, static_cast<size_t>(written.ptr - digits)));
    writeToolTip(*box, help);
    box->setValue(checked);
    box->setVisible(true);
}

void SetPluginTitle(Forms& forms, std::string_view name) {
    // This replaces the caption made from the file name; with several title objects the last one
    // to close wins.
    writeCaption(forms.Fragdeck.control("frm_Plugin"), name);
}

void SetPluginInfoTitle(Forms& forms, std::string_view name) {
    writeCaption(forms.Aboutplug.control("Label1"), name);
}

}  // namespace fd
