// Feeds arbitrary bytes to the configuration reader as the default configuration and checks
// what must hold after any file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "FuzzChecks.h"
#include "core/Forms.h"
#include "plugins/PluginHandlers.h"
#include "store/ConfigurationFile.h"
#include "support/Doubles.h"
#include "ui/WindowHandlers.h"

namespace {

const char* const kBasedir = "C:\\Fragdeck";
const char* const kFile = "C:\\Fragdeck\\FD.DEF";
const char* const kSaved = "C:\\Fragdeck\\again.fdc";

// A small plug-in that a configuration may name on line 42.
const char* const kPlugin =
    "FragdeckPlugin\r\n{\r\nname: Rules\r\n}\r\n"
    "checkbox\r\n{\r\nname: Fast\r\ncommandifchecked: fast 1\r\nchecked\r\n}\r\n"
    "optionbutton\r\n{\r\nname: A\r\ncommandifchecked: mode a\r\nlink: mode\r\n}\r\n"
    "optionbutton\r\n{\r\nname: B\r\ncommandifchecked: mode b\r\nlink: mode\r\nchecked\r\n}\r\n"
    "combobox\r\n{\r\nname: 10\r\ncommand: limit ST$\r\nlist: 10\r\nlist: 20\r\n}\r\n"
    "button\r\n{\r\nname: ...\r\n}\r\n"
    "flagwindow\r\n{\r\nname: Flags\r\ncommand: flags\r\n"
    "flagbox\r\n{\r\nname: One\r\nnumberifchecked: 1\r\n}\r\n}\r\n";

// One complete program on doubles. The fuzz target makes two of them, so that the second load
// starts from untouched forms.
struct Program {
    fd::test::TestServices doubles;
    fd::Services services = doubles.services();
    fd::Forms forms;

    Program() {
        doubles.files.addFolder(kBasedir);
        // This is the one plug-in present, so a configuration naming another file leads to the
        // "not found" message that knownMessage accepts.
        doubles.files.addFile("C:\\Fragdeck\\plugins\\rules.fdp", kPlugin);
        fd::ConnectWindowHandlers(forms, services);
        fd::ConnectPluginHandlers(forms, services);
        // Basedir is the folder that holds both kFile and the plugins folder added above.
        forms.Fragdeck.Basedir = kBasedir;
    }
};

// Accepts the fixed texts and the plug-in message, whose middle varies. A new message shown while
// loading has to be added here, or the fuzzer stops at it.
bool knownMessage(const std::string& text) {
    // The path in the second text is the default keyFile of FakeSecrets, so the two have to change
    // together.
    static const std::set<std::string> known = {
        "Could not load game type.",
        "A saved password could not be read on this account; it is kept as saved and is used "
        "again once C:\\Users\\Player\\AppData\\Roaming\\Fragdeck\\secret.key can be read.",
    };
    // "Plug-in: " has 9 characters and " not found." has 11, so more than 20 means at least one
    // character of name between them. The size test also comes before the subtraction of 11, which
    // would wrap around on a shorter text.
    return known.count(text) > 0 || (text.rfind("Plug-in: ", 0) == 0 && text.size() > 20 &&
                                     text.compare(text.size() - 11, 11, " not found.") == 0);
}

// Requires that no container of the form holds two chosen option buttons. A container with none
// chosen passes.
void checkOptionGroups(fd::FormModel& form) {
    std::set<std::string> containers;
    for (const auto& c : form.controls()) {
        if (c->kind() != fd::ControlKind::OptionButton || !c->chosen()) {
            continue;
        }
        // insert reports false in second when the container is already in the set, that is, when
        // an earlier button in it was chosen.
        fd::fuzz::Require(containers.insert(c->container()).second);
    }
}

// Holds the rules for a program that has just loaded a file, whatever its bytes were. It runs
// before the first save, so the messages it sees come from connecting and loading.
void checkState(Program& p) {
    fd::MainForm& main = p.forms.Fragdeck;
    // Back at zero means that each beginBusy was matched by an endBusy, on early exits from
    // loading too.
    fd::fuzz::Require(p.doubles.dialogs.busyDepth == 0);
    for (const std::string& message : p.doubles.dialogs.messages) {
        fd::fuzz::Require(knownMessage(message));
    }
    const bool gameKnown = main.GAME == 1 || main.GAME == 2;
    const auto& m = p.doubles.dialogs.messages;
    // Comparing the two truths checks both directions: the message must appear for an unknown game
    // and must not appear for game 1 or 2.
    fd::fuzz::Require(gameKnown ==
                      (std::find(m.begin(), m.end(), "Could not load game type.") == m.end()));
    if (gameKnown) {
        // The ram control belongs to game 1. With an unknown game its visibility is left
        // unchecked.
        fd::fuzz::Require(main.control("ram").visible() == (main.GAME == 1));
    }
    // Both controls below must be enabled exactly when mpgame is 1 and checkmulti is chosen.
    const bool server = main.control("mpgame").value() == 1 && main.control("checkmulti").chosen();
    fd::fuzz::Require(main.control("ServerSettings").enabled() == server);
    fd::fuzz::Require(main.control("playernum").enabled() == server);
    for (fd::FormModel* form : p.forms.all()) {
        checkOptionGroups(*form);
        for (const auto& c : form->controls()) {
            fd::fuzz::Require(c->kind() != fd::ControlKind::CheckBox || c->value() == 0 ||
                              c->value() == 1);
        }
    }
    const std::string& plugin = main.control("frm_Plugin").tag();
    // A tag that is not empty has to name a file that exists in the plugins folder.
    fd::fuzz::Require(plugin.empty() ||
                      p.doubles.files.fileExists("C:\\Fragdeck\\plugins\\" + plugin));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Program first;
    // The size is passed along, so NUL bytes in the input become part of the file instead of
    // ending it.
    first.doubles.files.addFile(kFile, std::string(reinterpret_cast<const char*>(data), size));
    fd::LoadConfiguration(first.forms, first.services, kFile);
    checkState(first);

    // What was loaded saves as 120 lines, and that file loads to the same state again.
    fd::Services& services = first.services;
    fd::fuzz::Require(fd::SaveConfiguration(first.forms, services, kSaved).ok);
    const std::string saved = first.doubles.files.contents(kSaved);
    fd::fuzz::Require(fd::SplitLines(saved).size() == 120);

    Program second;
    second.doubles.files.addFile(kFile, saved);
    fd::LoadConfiguration(second.forms, second.services, kFile);
    fd::fuzz::Require(fd::SaveConfiguration(second.forms, second.services, kSaved).ok);
    // Comparing the saved bytes covers whatever the configuration writes, without a list of
    // controls to keep up to date here.
    fd::fuzz::Require(second.doubles.files.contents(kSaved) == saved);
    return 0;
}
