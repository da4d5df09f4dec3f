/*
 * Checks the text of a desktop entry built from a program path and a configuration, and the
 * refusal of names that such an entry cannot start. The first test looks for whole Name and Exec
 * lines written out by hand for each case. The second calls the refusal check directly, where an
 * empty string means that the name is accepted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/DesktopEntry.h"

namespace fd {
namespace {

TEST(DesktopEntryTest, RunsTheConfigurationWithItsNameQuotedWhereExecAsksForIt) {
    struct Case {
        std::string program;
        std::string configuration;
        std::string name;
        std::string exec;
    };
    const std::vector<Case> cases = {
        {"/usr/bin/fragdeck-run", "", "Fragdeck: default configuration", "/usr/bin/fragdeck-run"},
        {"/usr/bin/fragdeck-run", "ctf", "Fragdeck: ctf", "/usr/bin/fragdeck-run -- ctf"},
        // A name that looks like an option is still the configuration's.
        {"/usr/bin/fragdeck-run", "--maps", "Fragdeck: --maps", "/usr/bin/fragdeck-run -- --maps"},
        {"/usr/bin/fragdeck-run", "/home/p/ctf.fdc", "Fragdeck: ctf",
         "/usr/bin/fragdeck-run -- /home/p/ctf.fdc"},
        {"/opt/my games/fragdeck-run", "/home/p/My Games/duel 1v1.fdc", "Fragdeck: duel 1v1",
         R"("/opt/my games/fragdeck-run" -- "/home/p/My Games/duel 1v1.fdc")"},
        // Inside quotes a backslash is escaped once for Exec and again for the string value.
        {"/usr/bin/fragdeck-run", R"(/p/a"b$c`d\e.fdc)", R"(Fragdeck: a"b$c`d\\e)",
         R"(/usr/bin/fragdeck-run -- "/p/a\\"b\\$c\\`d\\\\e.fdc")"},
        {"/usr/bin/fragdeck-run", "100%.fdc", "Fragdeck: 100%",
         "/usr/bin/fragdeck-run -- 100%%.fdc"},
    };
    for (const Case& c : cases) {
        const std::string entry = DesktopEntryFor(c.program, c.configuration);
        EXPECT_EQ(entry.rfind("[Desktop Entry]\nType=Application\n", 0), 0u) << entry;
        // The line breaks on both sides make the search match a whole line, not just the start of
        // a longer value.
        EXPECT_NE(entry.find("\nName=" + c.name + "\n"), std::string::npos) << entry;
        EXPECT_NE(entry.find("\nExec=" + c.exec + "\n"), std::string::npos) << entry;
        EXPECT_NE(entry.find("\nIcon=io.github.fragdeck.Fragdeck\n"), std::string::npos);
    }
}

TEST(DesktopEntryTest, ANameWithAControlCharacterCannotBeStarted) {
    for (const std::string name : {"duel\t1v1", "a\x01", "x\x1f", "del\x7f", "a\nb", "a\rb"}) {
        EXPECT_EQ(
            DesktopEntryRefusal(name),
            "The name " + name + " holds a control character; a desktop entry cannot start it.")
            << testing::PrintToString(name);
    }
    // Bytes from 0x80 up are no control characters, though they are negative where char is signed.
    for (const std::string name : {"", "duel 1v1", "caf\xc3\xa9", "a\x80", "--maps"}) {
        EXPECT_EQ(DesktopEntryRefusal(name), "") << testing::PrintToString(name);
    }
}

}  // namespace
}  // namespace fd
