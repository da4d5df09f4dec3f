// Feeds arbitrary bytes to the plug-in reader and checks what must hold after any file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Forms.h"
#include "core/NumberText.h"
#include "plugins/PluginHandlers.h"
#include "plugins/PluginLifecycle.h"
#include "plugins/PluginParser.h"
#include "support/Doubles.h"

namespace {

void require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

const char* const kLimitMessages[] = {
    "Plug-in exceeds limit for labels(24).",        "Plug-in exceeds limit for checkboxes(20).",
    "Plug-in exceeds limit for optionbuttons(10).", "Plug-in exceeds limit for comboboxes(8).",
    "Plug-in exceeds limit for flagwindows(2).",
};
constexpr std::string_view kMoreDropped =
    " more objects were dropped: the Plug-in tab has no room for them.";

size_t occurrences(std::string_view text, std::string_view word) {
    size_t count = 0;
    for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
        ++count;
    }
    return count;
}

bool isPoolMember(const fd::ControlModel& c) {
    return c.container() == "frm_Plugin";
}

// A claim writes the Tag and shows the member in one go, and nothing releases one member
// alone. A member declared with the command "free" stays free and may be claimed again, so a
// free member may be shown.
void checkClaimsAreShown(fd::Forms& forms) {
    for (const auto& c : forms.Fragdeck.controls()) {
        if (isPoolMember(*c)) {
            require(c->tag() == fd::kFree || c->visible());
        }
    }
    for (int number : {1, 2}) {
        for (int16_t i = 0; i < fd::kFlagBoxes; ++i) {
            const fd::ControlModel& box = forms.flagWindow(number).control("Check1", i);
            require(box.tag() == fd::kFree || box.visible());
            // The flag value as decimal text without blanks.
            require(box.tag() == fd::kFree || fd::Decimal(*fd::ReadInt32(box.tag())) == box.tag());
        }
    }
}

// Option buttons form one exclusive set and their Tag holds the command, a colon and the
// link; labels and the flag-window buttons are claimed as "inuse".
void checkTags(fd::Forms& forms) {
    int chosen = 0;
    for (const auto& c : forms.Fragdeck.controls()) {
        if (!isPoolMember(*c)) {
            continue;
        }
        const std::string& tag = c->tag();
        switch (c->kind()) {
            case fd::ControlKind::OptionButton:
                chosen += c->chosen() ? 1 : 0;
                require(tag == fd::kFree || tag.find(':') != std::string::npos);
                break;
            case fd::ControlKind::Label:
            case fd::ControlKind::CommandButton:
                require(tag == fd::kFree || tag == fd::kInUse);
                break;
            default:
                break;
        }
    }
    require(chosen <= 1);
}

// Each combo box object adds at most ten entries, none empty; a member claimed again
// through "free" gathers the entries of every claim.
void checkComboLists(fd::Forms& forms, std::string_view bytes) {
    size_t entries = 0;
    for (const auto& c : forms.Fragdeck.controls()) {
        if (isPoolMember(*c) && c->kind() == fd::ControlKind::ComboBox) {
            for (const std::string& entry : c->list()) {
                require(!entry.empty());
            }
            entries += c->list().size();
        }
    }
    require(entries <= 10 * occurrences(bytes, "combobox"));
}

// Each limit speaks once a load; the later drops come in one message at the end.
void checkMessages(const std::vector<std::string>& messages) {
    for (const char* limit : kLimitMessages) {
        require(std::count(messages.begin(), messages.end(), limit) <= 1);
    }
    size_t told = 0;
    for (size_t i = 0; i < messages.size(); ++i) {
        const std::string& m = messages[i];
        if (m.size() > kMoreDropped.size() &&
            m.compare(m.size() - kMoreDropped.size(), kMoreDropped.size(), kMoreDropped) == 0) {
            ++told;
            require(i + 1 == messages.size());
            require(std::find_first_of(messages.begin(), messages.end(), std::begin(kLimitMessages),
                                       std::end(kLimitMessages)) < messages.begin() + i);
        }
    }
    require(told <= 1);
}

std::string describe(const fd::ControlModel& c) {
    std::string line = c.name() + "|" + c.tag() + "|" + c.caption() + "|" + c.text() + "|" +
                       c.toolTip() + "|" + std::to_string(c.visible()) +
                       std::to_string(c.chosen()) + std::to_string(c.value()) + "|" +
                       std::to_string(c.left()) + "," + std::to_string(c.top()) + "," +
                       std::to_string(c.width()) + "," + std::to_string(c.height());
    for (const std::string& entry : c.list()) {
        line += "|" + entry;
    }
    return line;
}

// Everything a plug-in can write, to compare two loads of the same file.
std::vector<std::string> snapshot(fd::Forms& forms) {
    std::vector<std::string> state;
    for (const auto& c : forms.Fragdeck.controls()) {
        if (isPoolMember(*c) || c->name() == "frm_Plugin") {
            state.push_back(describe(*c));
        }
    }
    for (int number : {1, 2}) {
        fd::FlagWindowForm& window = forms.flagWindow(number);
        state.push_back(window.tag() + "|" + window.caption());
        for (const auto& c : window.controls()) {
            state.push_back(describe(*c));
        }
    }
    for (const auto& c : forms.Aboutplug.controls()) {
        state.push_back(describe(*c) + "|" + c->picture());
    }
    return state;
}

// A reset brings the pool back to its initial state: every member hidden and free, the combo
// boxes empty, no plug-in shown as loaded.
void checkReset(fd::Forms& forms) {
    for (const auto& c : forms.Fragdeck.controls()) {
        if (isPoolMember(*c)) {
            require(c->tag() == fd::kFree && !c->visible());
            require(c->list().empty() && c->text().empty());
        }
    }
    for (int number : {1, 2}) {
        require(forms.flagWindow(number).tag() == fd::kFree);
        for (int16_t i = 0; i < fd::kFlagBoxes; ++i) {
            const fd::ControlModel& box = forms.flagWindow(number).control("Check1", i);
            require(box.tag() == fd::kFree && !box.visible());
        }
    }
    require(forms.Fragdeck.control("frm_Plugin").caption() == fd::kNoPluginCaption);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fd::test::TestServices doubles;
    fd::Services services = doubles.services();
    fd::Forms forms;
    forms.Fragdeck.Basedir = "C:\\Games\\Quake\\Fragdeck";
    fd::ConnectPluginHandlers(forms, services);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    fd::ReadPluginText(forms, services, bytes);
    checkClaimsAreShown(forms);
    checkTags(forms);
    checkComboLists(forms, bytes);
    checkMessages(doubles.dialogs.messages);
    require(doubles.dialogs.busyDepth == 0);

    // Unloading and loading the same file again gives the same pool and the same messages.
    const std::vector<std::string> first = snapshot(forms);
    const std::vector<std::string> firstMessages = doubles.dialogs.messages;
    fd::ResetPluginPool(forms);
    checkReset(forms);
    doubles.dialogs.messages.clear();
    fd::ReadPluginText(forms, services, bytes);
    require(snapshot(forms) == first);
    require(doubles.dialogs.messages == firstMessages);
    return 0;
}
