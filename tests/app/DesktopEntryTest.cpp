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
        {"/usr/bin/fragdeck-run", "ctf", "Fragdeck: ctf", "/usr/bin/fragdeck-run ctf"},
        {"/usr/bin/fragdeck-run", "/home/p/ctf.fdc", "Fragdeck: ctf",
         "/usr/bin/fragdeck-run /home/p/ctf.fdc"},
        {"/opt/my games/fragdeck-run", "/home/p/My Games/duel 1v1.fdc", "Fragdeck: duel 1v1",
         R"("/opt/my games/fragdeck-run" "/home/p/My Games/duel 1v1.fdc")"},
        // Inside quotes a backslash is escaped once for Exec and again for the string value.
        {"/usr/bin/fragdeck-run", R"(/p/a"b$c`d\e.fdc)", R"(Fragdeck: a"b$c`d\\e)",
         R"(/usr/bin/fragdeck-run "/p/a\\"b\\$c\\`d\\\\e.fdc")"},
        {"/usr/bin/fragdeck-run", "100%.fdc", "Fragdeck: 100%", "/usr/bin/fragdeck-run 100%%.fdc"},
    };
    for (const Case& c : cases) {
        const std::string entry = DesktopEntryFor(c.program, c.configuration);
        EXPECT_EQ(entry.rfind("[Desktop Entry]\nType=Application\n", 0), 0u) << entry;
        EXPECT_NE(entry.find("\nName=" + c.name + "\n"), std::string::npos) << entry;
        EXPECT_NE(entry.find("\nExec=" + c.exec + "\n"), std::string::npos) << entry;
        EXPECT_NE(entry.find("\nIcon=io.github.fragdeck.Fragdeck\n"), std::string::npos);
    }
}

}  // namespace
}  // namespace fd
