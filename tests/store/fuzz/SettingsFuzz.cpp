// Feeds arbitrary bytes to the settings reader and checks what must hold after any file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzChecks.h"
#include "core/Forms.h"
#include "store/SettingsDialog.h"
#include "store/SettingsFile.h"
#include "support/Doubles.h"

namespace {

const char* const kFile = "C:\\Fragdeck\\SETTINGS.DEF";
const char* const kSaved = "C:\\Fragdeck\\again.def";
// The eight controls whose values are checked and compared. A setting left out of this list would
// escape both the checks and the round trip.
const char* const kNames[] = {"QuakeDir",   "fd_cfgs",   "save",        "CloseFD",
                              "Showsplash", "Quake2dir", "commandline", "commandfile"};

struct Program {
    fd::test::TestServices doubles;
    fd::Services services = doubles.services();
    fd::Forms forms;

    Program() {
        doubles.files.addFolder("C:\\Fragdeck");
        // The handlers have to be bound before loading, because the state of commandfile is
        // expected to follow commandline.
        fd::ConnectSettingsDialog(forms, services);
    }

    // Collects the settings as texts in the order of kNames, so that two programs can be compared
    // with one ==. Check boxes give their number and the other controls their text.
    std::vector<std::string> values() {
        std::vector<std::string> all;
        for (const char* name : kNames) {
            const fd::ControlModel& c = forms.Settings.control(name);
            all.push_back(c.kind() == fd::ControlKind::CheckBox ? std::to_string(c.value())
                                                                : c.text());
        }
        return all;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Program first;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    first.doubles.files.addFile(kFile, bytes);
    fd::LoadSettings(first.forms, first.services, kFile);
    fd::SettingsForm& s = first.forms.Settings;
    // Loading must leave the busy state again and, unlike the configuration reader, show no
    // message for unreadable content.
    fd::fuzz::Require(first.doubles.dialogs.busyDepth == 0);
    fd::fuzz::Require(first.doubles.dialogs.messages.empty());
    for (const char* name : kNames) {
        const fd::ControlModel& c = s.control(name);
        // File content can hold other numbers, but a check box must end up as 0 or 1.
        fd::fuzz::Require(c.kind() != fd::ControlKind::CheckBox || c.value() == 0 ||
                          c.value() == 1);
        // Settings are stored one to a line, so a line end inside a text would shift the settings
        // after it when saved.
        fd::fuzz::Require(!fd::fuzz::HoldsLineEnd(c.text()));
    }
    // Checked in both directions: commandfile is enabled exactly when commandline is 1.
    fd::fuzz::Require(s.control("commandfile").enabled() ==
                      (s.control("commandline").value() == 1));
    const std::vector<std::string> lines = fd::SplitLines(bytes);
    // The first line is taken over unchanged, and an empty file must leave QuakeDir empty.
    fd::fuzz::Require(s.control("QuakeDir").text() == (lines.empty() ? "" : lines[0]));

    // The settings save as eight lines that read back to the same values.
    fd::SaveSettings(first.forms, first.services, kSaved);
    fd::fuzz::Require(fd::SplitLines(first.doubles.files.contents(kSaved)).size() == 8);
    Program second;
    // The saved file is given to a fresh program under the name of the first input, so no value
    // can survive from the first load.
    second.doubles.files.addFile(kFile, first.doubles.files.contents(kSaved));
    fd::LoadSettings(second.forms, second.services, kFile);
    fd::fuzz::Require(second.values() == first.values());
    return 0;
}
