#include "plugins/PluginPool.h"

#include <utility>

#include "core/NumberText.h"

namespace fd {

namespace {

// A full kind drops the object and reports its limit.
ControlModel* claimOrReport(PluginLoad& load, ControlModel* member, PoolLimit limit) {
    if (member == nullptr) {
        load.exceeded(limit);
    }
    return member;
}

// False when the toolkit refused the size: the claim stops before the Tag, so the member
// stays free.
bool writePlace(ControlModel& member, const PluginPlace& place) {
    member.setLeft(place.left);
    member.setTop(place.top);
    return member.setWidth(place.width) && member.setHeight(place.height);
}

FlagWindowForm* firstFreeFlagWindow(Forms& forms) {
    for (int number : {1, 2}) {
        FlagWindowForm& window = forms.flagWindow(number);
        if (window.tag() == kFree) {
            return &window;
        }
    }
    return nullptr;
}

}  // namespace

void AddPluginLabel(PluginLoad& load, std::string name, const PluginPlace& place) {
    ControlModel* label = claimOrReport(load, load.freeLabel(), PoolLimit::Labels);
    if (label == nullptr) {
        return;
    }
    label->setCaption(std::move(name));
    if (!writePlace(*label, place)) {
        return;
    }
    label->setTag(kInUse);
    label->setVisible(true);
}

void AddPluginCheckBox(PluginLoad& load, std::string name, const PluginPlace& place,
                       std::string command, std::string help, int16_t checked) {
    ControlModel* box = claimOrReport(load, load.freeCheckBox(), PoolLimit::CheckBoxes);
    if (box == nullptr) {
        return;
    }
    box->setCaption(std::move(name));
    if (!writePlace(*box, place)) {
        return;
    }
    box->setTag(std::move(command));
    box->setToolTip(std::move(help));
    box->setValue(checked);
    box->setVisible(true);
}

void AddPluginOption(PluginLoad& load, std::string name, const PluginPlace& place,
                     std::string command, std::string help, std::string link, bool selected) {
    ControlModel* option = claimOrReport(load, load.freeOption(), PoolLimit::OptionButtons);
    if (option == nullptr) {
        return;
    }
    option->setCaption(std::move(name));
    if (!writePlace(*option, place)) {
        return;
    }
    command += ':';
    command += link;
    option->setTag(std::move(command));
    option->setToolTip(std::move(help));
    option->setChosen(selected);
    option->setVisible(true);
}

void AddPluginCombo(PluginLoad& load, std::string name, const PluginPlace& place,
                    std::string command, std::string help, PluginList list) {
    ControlModel* combo = claimOrReport(load, load.freeCombo(), PoolLimit::ComboBoxes);
    if (combo == nullptr) {
        return;
    }
    combo->setText(std::move(name));
    combo->setLeft(place.left);
    combo->setTop(place.top);
    if (!combo->setWidth(place.width)) {
        return;
    }
    combo->setTag(std::move(command));
    combo->setToolTip(std::move(help));
    for (std::string& entry : list) {
        if (!entry.empty()) {
            combo->addItem(std::move(entry));
        }
    }
    combo->setVisible(true);
}

void AddPluginButton(PluginLoad& load, std::string name, const PluginPlace& place,
                     std::string help) {
    for (int number : {1, 2}) {
        ControlModel& button = load.flagWindowButton(number);
        if (button.tag() != kFree) {
            continue;
        }
        button.setCaption(name);
        if (!writePlace(button, place)) {
            return;
        }
        button.setToolTip(std::move(help));
        button.setVisible(true);
        button.setTag(kInUse);
        load.forms().flagWindow(number).setCaption(name);
        return;
    }
}

void AddPluginFlagWindow(PluginLoad& load, std::string name, std::string help,
                         std::string command) {
    Forms& forms = load.forms();
    FlagWindowForm* window = firstFreeFlagWindow(forms);
    if (window == nullptr) {
        return;
    }
    ControlModel& frame = window->control(window == &forms.flagwindow1 ? "frm_fw1" : "frm_fw2");
    frame.setCaption(std::move(name));
    frame.setToolTip(std::move(help));
    window->setTag(std::move(command));
}

void AddPluginFlagBox(PluginLoad& load, std::string name, const PluginPlace& place, int32_t flag,
                      std::string help, int16_t checked) {
    FlagWindowForm* window = firstFreeFlagWindow(load.forms());
    if (window == nullptr) {
        load.exceeded(PoolLimit::FlagWindows);
        return;
    }
    ControlModel* box = load.freeFlagBox(window == &load.forms().flagwindow1 ? 1 : 2);
    if (box == nullptr) {
        return;
    }
    box->setCaption(std::move(name));
    if (!writePlace(*box, place)) {
        return;
    }
    box->setTag(Decimal(flag));
    box->setToolTip(std::move(help));
    box->setValue(checked);
    box->setVisible(true);
}

void SetPluginTitle(Forms& forms, std::string name) {
    forms.Fragdeck.control("frm_Plugin").setCaption(std::move(name));
}

void SetPluginInfoTitle(Forms& forms, std::string name) {
    forms.Aboutplug.control("Label1").setCaption(std::move(name));
}

}  // namespace fd
