/*
 * Assembles the line from left to right. The helpers append their switches to the result and
 * return false once they have set its problem, upon which BuildCommandLine returns at once. A
 * player count out of bounds is replaced in the line, while the new text for the control is only
 * recorded in the changes.
 */
#include "launch/CommandLine.h"

#include "core/CommandLineWord.h"
#include "core/NumberText.h"
#include "core/TextHelpers.h"

namespace fd {

namespace {

constexpr const char* kMemoryField = "How much memory to allocate (in MB)";

// Quake allows at most 16 players; both games need at least 4.
std::string boundedPlayers(const std::string& text, int16_t number, bool quake2) {
    // In Quake 20 becomes 16, while Quake II keeps it; 2 becomes 4 in both. A count within bounds
    // comes back exactly as typed, so the caller can detect a change by comparing texts.
    if (number > 16 && !quake2) {
        return "16";
    }
    if (number < 4) {
        return "4";
    }
    return text;
}

// The values the game reads after a switch, each one word of the split command line.
bool appendModificationAndMemory(const MainForm& main, bool quake2, CommandLine& result) {
    const std::string& mod = main.control("mod").text();
    if (!IsNoneOrEmpty(mod)) {
        result.problem = ModificationRefusal(mod, quake2);
        result.line += (quake2 ? " +game " : " -game ") + mod;
    }
    const std::string& ram = main.control("ram").text();
    // Quake II gets no memory switch. The test of the problem keeps a refused modification's
    // message from being overwritten by the result of the memory check.
    if (!quake2 && !ram.empty() && result.problem.empty()) {
        result.problem = CommandLineWordRefusal(kMemoryField, ram);
        result.line += " -winmem " + ram;
    }
    return result.problem.empty();
}

bool appendServerRole(const MainForm& main, bool quake2, CommandLine& result) {
    if (quake2) {
        if (main.control("dedicatedq2").value() != 0) {
            result.line += " +dedicated 1";
        }
    } else {
        // The trailing space is needed because Quake's player count follows directly, as in "
        // -listen 8"; Quake II gets it through a switch of its own.
        result.line += main.control("listen").chosen() ? " -listen " : " -dedicated ";
    }
    const std::string& text = main.control("playernum").text();
    const auto number = ReadInt16(text);
    if (!number) {
        result.problem = NotANumberMessage("Max. number of Players", text);
        return false;
    }
    const std::string players = boundedPlayers(text, *number, quake2);
    // Nothing after this point can refuse the launch, so the changes stay empty whenever a problem
    // is set.
    if (players != text) {
        result.changes.texts.push_back({"playernum", players});
    }
    result.line += quake2 ? " +maxclients " + players : players;
    return true;
}

}  // namespace

std::string ExecutableSuffix(char separator) {
    return separator == '\\' ? ".exe" : "";
}

CommandLine BuildCommandLine(const Forms& forms, const std::string& baseName,
                             const std::string& suffix) {
    const MainForm& main = forms.Fragdeck;
    const bool quake2 = IsQuake2(main);
    CommandLine result;
    result.line = baseName + suffix;
    if (!appendModificationAndMemory(main, quake2, result)) {
        return result;
    }
    // The player count is read only when a server is to be started, so an unreadable one does not
    // stop other launches.
    if (SpawnsServer(main) && !appendServerRole(main, quake2, result)) {
        return result;
    }
    const std::string& misc = main.control("misc").text();
    // The text is appended as it stands and may hold several switches.
    if (!IsNoneOrEmpty(misc)) {
        result.line += " " + misc;
    }
    if (!quake2 && IsChecked(forms.Disable.control("particles"))) {
        result.line += " -particles 0";
    }
    return result;
}

}  // namespace fd
