#include "plugins/PluginPool.h"

#include "core/NumberText.h"

namespace fd {

namespace {

ControlModel* firstFree(FormModel& form, const std::string& prefix, int count) {
    for (int i = 1; i <= count; ++i) {
        ControlModel& member = form.control(prefix + std::to_string(i));
        if (member.tag() == kFree) {
            return &member;
        }
    }
    return nullptr;
}

ControlModel* claimOrWarn(Forms& forms, Dialogs& dialogs, const std::string& prefix, int count,
                          const char* limitMessage) {
    ControlModel* member = firstFree(forms.Fragdeck, prefix, count);
    if (member == nullptr) {
        dialogs.message(limitMessage);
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

ControlModel* firstFreeFlagBox(FlagWindowForm& window) {
    for (int16_t i = 0; i < kFlagBoxes; ++i) {
        ControlModel& box = window.control("Check1", i);
        if (box.tag() == kFree) {
            return &box;
        }
    }
    return nullptr;
}

}  // namespace

void AddPluginLabel(Forms& forms, Dialogs& dialogs, const std::string& name,
                    const PluginPlace& place) {
    ControlModel* label =
        claimOrWarn(forms, dialogs, "Label", kPoolLabels, "Plug-in exceeds limit for labels(24).");
    if (label == nullptr) {
        return;
    }
    label->setCaption(name);
    if (!writePlace(*label, place)) {
        return;
    }
    label->setTag(kInUse);
    label->setVisible(true);
}

void AddPluginCheckBox(Forms& forms, Dialogs& dialogs, const std::string& name,
                       const PluginPlace& place, const std::string& command,
                       const std::string& help, int16_t checked) {
    ControlModel* box = claimOrWarn(forms, dialogs, "Check", kPoolChecks,
                                    "Plug-in exceeds limit for checkboxes(20).");
    if (box == nullptr) {
        return;
    }
    box->setCaption(name);
    if (!writePlace(*box, place)) {
        return;
    }
    box->setTag(command);
    box->setToolTip(help);
    box->setValue(checked);
    box->setVisible(true);
}

void AddPluginOption(Forms& forms, Dialogs& dialogs, const std::string& name,
                     const PluginPlace& place, const std::string& command, const std::string& help,
                     const std::string& link, bool selected) {
    ControlModel* option = claimOrWarn(forms, dialogs, "Option", kPoolOptions,
                                       "Plug-in exceeds limit for optionbuttons(10).");
    if (option == nullptr) {
        return;
    }
    option->setCaption(name);
    if (!writePlace(*option, place)) {
        return;
    }
    option->setTag(command + ":" + link);
    option->setToolTip(help);
    option->setChosen(selected);
    option->setVisible(true);
}

void AddPluginCombo(Forms& forms, Dialogs& dialogs, const std::string& name,
                    const PluginPlace& place, const std::string& command, const std::string& help,
                    const PluginList& list) {
    ControlModel* combo = claimOrWarn(forms, dialogs, "Combo", kPoolCombos,
                                      "Plug-in exceeds limit for comboboxes(8).");
    if (combo == nullptr) {
        return;
    }
    combo->setText(name);
    combo->setLeft(place.left);
    combo->setTop(place.top);
    if (!combo->setWidth(place.width)) {
        return;
    }
    combo->setTag(command);
    combo->setToolTip(help);
    for (const std::string& entry : list) {
        if (!entry.empty()) {
            combo->addItem(entry);
        }
    }
    combo->setVisible(true);
}

void AddPluginButton(Forms& forms, const std::string& name, const PluginPlace& place,
                     const std::string& help) {
    for (int number : {1, 2}) {
        ControlModel& button = forms.Fragdeck.control("Com_fw" + std::to_string(number));
        if (button.tag() != kFree) {
            continue;
        }
        button.setCaption(name);
        if (!writePlace(button, place)) {
            return;
        }
        button.setToolTip(help);
        button.setVisible(true);
        button.setTag(kInUse);
        forms.flagWindow(number).setCaption(name);
        return;
    }
}

void AddPluginFlagWindow(Forms& forms, const std::string& name, const std::string& help,
                         const std::string& command) {
    FlagWindowForm* window = firstFreeFlagWindow(forms);
    if (window == nullptr) {
        return;
    }
    ControlModel& frame = window->control(window == &forms.flagwindow1 ? "frm_fw1" : "frm_fw2");
    frame.setCaption(name);
    frame.setToolTip(help);
    window->setTag(command);
}

void AddPluginFlagBox(Forms& forms, Dialogs& dialogs, const std::string& name,
                      const PluginPlace& place, int32_t flag, const std::string& help,
                      int16_t checked) {
    FlagWindowForm* window = firstFreeFlagWindow(forms);
    if (window == nullptr) {
        dialogs.message("Plug-in exceeds limit for flagwindows(2).");
        return;
    }
    ControlModel* box = firstFreeFlagBox(*window);
    if (box == nullptr) {
        return;
    }
    box->setCaption(name);
    if (!writePlace(*box, place)) {
        return;
    }
    box->setTag(Decimal(flag));
    box->setToolTip(help);
    box->setValue(checked);
    box->setVisible(true);
}

void SetPluginTitle(Forms& forms, const std::string& name) {
    forms.Fragdeck.control("frm_Plugin").setCaption(name);
}

void SetPluginInfoTitle(Forms& forms, const std::string& name) {
    forms.Aboutplug.control("Label1").setCaption(name);
}

}  // namespace fd
