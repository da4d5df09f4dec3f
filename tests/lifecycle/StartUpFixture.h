/*
 * Gives the start-up and shut-down tests a launcher on doubles, with an in-memory disk and the
 * file texts to put on it. A test puts its files, calls load(), works the controls and reads back
 * files, messages and quits.
 */
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "lifecycle/Launcher.h"
#include "store/ConfigurationFile.h"
#include "support/Doubles.h"

namespace fd::test {

inline const char* const kBasedir = "C:\\Games\\Quake\\Fragdeck";

// Eight lines, of which only the second, the configuration folder, and the third, the save flag,
// vary.
inline std::string settingsFile(const std::string& configDir, bool save = true) {
    return "C:\\Games\\Quake\\Quake\r\n" + configDir + "\r\n" + (save ? " 1 " : " 0 ") +
           "\r\n 1 \r\n 0 \r\nC:\\Games\\Quake2\\Quake2\r\n 0 \r\nCommandline.txt\r\n";
}

// The folder must not be empty, as back() needs a character. "C:\\" gets no second separator.
inline std::string at(const std::string& folder, const std::string& name) {
    return folder + (folder.back() == '\\' ? "" : "\\") + name;
}

// A configuration as a program in the given state saves it.
inline std::string configurationWith(const std::string& level, const std::string& mod,
                                     int16_t game) {
    // Saves through the program's own code on separate doubles, so the caller's disk and write
    // count stay untouched.
    TestServices t;
    Forms forms;
    forms.Fragdeck.GAME = game;
    forms.Fragdeck.control("level").setText(level);
    forms.Fragdeck.control("mod").setText(mod);
    Services services = t.services();
    t.files.addFolder("C:\\x");
    SaveConfiguration(forms, services, "C:\\x\\c.fdc");
    return t.files.contents("C:\\x\\c.fdc");
}

// A launcher on the doubles, started in its own folder; unattended messages are kept.
struct LauncherRun {
    explicit LauncherRun(const std::string& basedir = kBasedir) : basedir_(basedir) {
        t.files.addFolder(basedir_);
        t.files.setCurrentDirectory(basedir_);
    }

    void put(const std::string& name, const std::string& bytes) {
        t.files.addFile(at(basedir_, name), bytes);
    }
    std::string file(const std::string& name) const { return t.files.contents(at(basedir_, name)); }
    ControlModel& main(const char* name) { return launcher.forms().Fragdeck.control(name); }

    std::string basedir_;
    TestServices t;
    std::ostringstream unattended;
    // Declared last, since it is built from the members above. The constructor's body sets the
    // folder afterwards, still ahead of load().
    Launcher launcher{t.services(), WindowsDefaultPaths(), unattended};
};

class StartUpShutDownTest : public ::testing::Test, public LauncherRun {
  protected:
    explicit StartUpShutDownTest(const std::string& basedir = kBasedir) : LauncherRun(basedir) {}
};

}  // namespace fd::test
