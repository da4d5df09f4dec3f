/*
 * Lets tests of the settings dialog handle its eleven values as one comparable object. Apply
 * writes a SettingsState into the form's controls and SettingsState::of reads one back, so a test
 * can set a state, act through the bound handlers and compare the result with ==. The fixture owns
 * the doubles, the services made from them and the forms; it makes the services before it connects
 * the dialog's handlers.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <tuple>

#include "core/Forms.h"
#include "store/SettingsDialog.h"
#include "support/Doubles.h"

namespace fd::test {

// The settings file of an untouched dialog, byte for byte.
inline const std::string kDefaultSettingsFile =
    "C:\\Games\\Quake\\Quake\r\n"
    "C:\\Games\\Quake\\Fragdeck\r\n"
    " 1 \r\n"
    " 1 \r\n"
    " 1 \r\n"
    "C:\\Games\\Quake2\\Quake2\r\n"
    " 0 \r\n"
    "Commandline.txt\r\n";

// The game folders' file of an untouched dialog: both folders empty.
inline const std::string kDefaultGamesFile = "\r\n\r\n";

// The ten settings and the one state that follows them.
struct SettingsState {
    std::string quakeDir, fdCfgs, quake2dir, commandfile;
    int16_t save = 0, closeFD = 0, showsplash = 0, commandline = 0;
    bool commandfileEnabled = false;
    // An initializer may stop before these two folders, which then stay empty.
    std::string quakeGameDir{}, quake2GameDir{};

    static SettingsState of(SettingsForm& s) {
        // The values are matched to fields by position, so their order has to follow the
        // declarations above. Swapping two of the texts would still compile and compare the wrong
        // controls.
        return {s.control("QuakeDir").text(),       s.control("fd_cfgs").text(),
                s.control("Quake2dir").text(),      s.control("commandfile").text(),
                s.control("save").value(),          s.control("CloseFD").value(),
                s.control("Showsplash").value(),    s.control("commandline").value(),
                s.control("commandfile").enabled(), s.control("QuakeGameDir").text(),
                s.control("Quake2GameDir").text()};
    }
    // Ties references instead of copying. A new field has to be added here too, or operator==
    // would ignore it.
    auto tied() const {
        return std::tie(quakeDir, fdCfgs, quake2dir, commandfile, save, closeFD, showsplash,
                        commandline, commandfileEnabled, quakeGameDir, quake2GameDir);
    }
    bool operator==(const SettingsState& o) const { return tied() == o.tied(); }
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SettingsState for a failed comparison to print the fields.
inline void PrintTo(const SettingsState& s, std::ostream* os) {
    *os << "{QuakeDir '" << s.quakeDir << "', fd_cfgs '" << s.fdCfgs << "', Quake2dir '"
        << s.quake2dir << "', commandfile '" << s.commandfile << "', save " << s.save
        << ", CloseFD " << s.closeFD << ", Showsplash " << s.showsplash << ", commandline "
        << s.commandline << ", commandfile " << (s.commandfileEnabled ? "enabled" : "disabled")
        << ", QuakeGameDir '" << s.quakeGameDir << "', Quake2GameDir '" << s.quake2GameDir << "'}";
}

// Sets the ten controls; the commandline click keeps commandfile's state in step.
inline void Apply(SettingsForm& s, const SettingsState& v) {
    s.control("QuakeGameDir").setText(v.quakeGameDir);
    s.control("Quake2GameDir").setText(v.quake2GameDir);
    s.control("QuakeDir").setText(v.quakeDir);
    s.control("fd_cfgs").setText(v.fdCfgs);
    s.control("Quake2dir").setText(v.quake2dir);
    s.control("commandfile").setText(v.commandfile);
    s.control("save").setValue(v.save);
    s.control("CloseFD").setValue(v.closeFD);
    s.control("Showsplash").setValue(v.showsplash);
    // v.commandfileEnabled is not read anywhere in Apply. A state whose flag disagrees with what
    // this click leaves behind will not equal a later SettingsState::of.
    s.control("commandline").setValue(v.commandline);
}

// A fresh program with the dialog's handlers bound and its configuration folder present.
class SettingsTest : public ::testing::Test {
  protected:
    SettingsTest() {
        doubles.files.addFolder(kConfigDir);
        ConnectSettingsDialog(forms, services);
    }

    ControlModel& control(const std::string& name) { return forms.Settings.control(name); }

    // The same folder as the second line of kDefaultSettingsFile.
    static constexpr const char* kConfigDir = "C:\\Games\\Quake\\Fragdeck";
    static constexpr const char* kConfigFile = "C:\\Games\\Quake\\Fragdeck\\SETTINGS.DEF";
    static constexpr const char* kGamesFile = "C:\\Games\\Quake\\Fragdeck\\GAMES.DEF";

    TestServices doubles;
    // Built from doubles, so it has to be declared after it: members are initialized in
    // declaration order.
    Services services = doubles.services();
    Forms forms;
};

}  // namespace fd::test
