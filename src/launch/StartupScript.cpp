/*
 * Turns the state of the forms into the console script the game runs at start. BuildStartupScript
 * calls one function per group of settings, and each appends its lines to a shared Script, while
 * form changes and the password mark gather in a StartupScript beside it. After the first refusal
 * the Script ignores further lines, so the groups run on without checking, and the outcome is
 * judged once at the end. The order of the groups is the order in which the game executes the
 * commands.
 */
#include "launch/StartupScript.h"

#include <string>
#include <string_view>
#include <utility>

#include "core/ConsoleWord.h"
#include "core/NumberText.h"
#include "core/TextHelpers.h"
#include "launch/PluginLines.h"

namespace fd {

namespace {

// The script's lines, each put together in place from its pieces. The first value that cannot
// reach the game as one word, or limit that reads as no number, stops it: that refusal is kept
// and nothing more is added.
class Script {
  public:
    Script() { text.reserve(2048); }
    template <typename... Pieces>
    void add(const Pieces&... pieces) {
        // Lines after a refusal are dropped here, which is why callers need not check after each
        // value.
        if (refused()) {
            return;
        }
        (text.append(std::string_view(pieces)), ...);
        text += "\r\n";
    }
    // A value from a field or a file name as one word: plain or quoted. Empty after a refusal.
    std::string word(std::string_view value, std::string_view field) {
        // The text is still examined after an earlier refusal, but refuse() keeps the first one.
        ConsoleWord word = AsConsoleWord(value);
        if (!word.holds.empty()) {
            refuse(ConsoleWordRefusal(field, word.holds));
        }
        return std::move(word.word);
    }
    // A command and one value: "hostname " and the host name.
    void addValue(std::string_view command, std::string_view value, std::string_view field) {
        const std::string shown = word(value, field);
        add(command, shown);
    }
    void refuse(std::string why) {
        // The first refusal wins: when both the gametype and the hostname are unusable, the player
        // reads about the gametype.
        if (!refused()) {
            problem = std::move(why);
        }
    }
    bool refused() const { return !problem.empty(); }

    std::string text;
    std::string problem;
};

const std::string& textOf(const FormModel& form, const char* name) {
    return form.control(name).text();
}

// The three ways of saying "no value" are treated alike: a time limit of "0", None or nothing is
// written as "timelimit 0", while such a teamplay value writes no line.
bool isUnset(const std::string& text) {
    return IsNoneOrEmpty(text) || text == "0";
}

// The game takes no negative limit: such a text becomes "0". False when the text reads as no
// number.
bool boundLimit(const MainForm& main, const char* name, StartupScript& script, std::string& text) {
    // Filled before the checks, so the caller can quote the text in its message when this returns
    // false.
    text = textOf(main, name);
    if (IsNoneOrEmpty(text)) {
        return true;
    }
    const auto number = ReadInt16(text);
    if (!number) {
        return false;
    }
    // A text of "-5" becomes "0" twice: in the line written now and, through the collected
    // changes, in the control once the launch applies them.
    if (*number < 0) {
        text = "0";
        script.changes.texts.push_back({name, text});
    }
    return true;
}

// Timelimit and fraglimit are always written, teamplay only for Quake and only when set.
void addLimits(const MainForm& main, Script& lines, StartupScript& script) {
    const bool quake2 = IsQuake2(main);
    const std::pair<const char*, const char*> limits[] = {{"timelimit", "Timelimit"},
                                                          {"fraglimit", "Fraglimit"}};
    std::string text;
    // The control's name doubles as the console command; the second string is what a refusal calls
    // the field.
    for (const auto& [control, field] : limits) {
        if (!boundLimit(main, control, script, text)) {
            lines.refuse(NotANumberMessage(field, text));
            return;
        }
        const std::string command = std::string(control) + " ";
        if (isUnset(text)) {
            lines.add(command, "0");
        } else {
            lines.addValue(command, text, field);
        }
    }
    // This runs for Quake II as well, so a negative teamplay text is still set to "0" in the form
    // although no line is written.
    if (boundLimit(main, "teamplay", script, text)) {
        if (!quake2 && !isUnset(text)) {
            lines.addValue("teamplay ", text, "Teamplay value");
        }
    } else if (!quake2) {
        // Quake II hides teamplay and writes nothing of it: no reason to refuse there.
        lines.refuse(NotANumberMessage("Teamplay value", text));
    }
}

void addAdvanced(const FormModel& advanced, bool quake2, Script& lines) {
    struct Setting {
        const char* control;
        const char* command;
        const char* unchanged;
        bool quakeOnly;
        const char* field;
    };
    const Setting settings[] = {
        {"gravity", "sv_gravity ", "default(800)", false, "Gravity"},
        {"accelerate", "sv_accelerate ", "default(10)", true, "Acceleration"},
        {"friction", "sv_friction ", "default(4)", true, "Friction"},
        {"maxspeed", "sv_maxspeed ", "default(320)", true, "Player speed"},
    };
    for (const Setting& s : settings) {
        const std::string& text = textOf(advanced, s.control);
        // The comparison is on the text, not the number: "default(800)" writes nothing, but a
        // typed "800" writes "sv_gravity 800". For Quake II only gravity can get through.
        if ((quake2 && s.quakeOnly) || text.empty() || text == s.unchanged) {
            continue;
        }
        lines.addValue(s.command, text, s.field);
    }
}

void addServerRules(const Forms& forms, Script& lines, StartupScript& script) {
    const MainForm& main = forms.Fragdeck;
    const bool quake2 = IsQuake2(main);
    // Here the command itself comes from a field, so it must pass as one word like its value:
    // "deathmatch" and "1" give "deathmatch 1".
    const std::string gametype = lines.word(textOf(main, "gametype"), "Gametype");
    const std::string value = lines.word(textOf(main, "dm"), "Gametype value");
    lines.add(gametype, " ", value);
    const std::string& hostname = textOf(main, "hostname");
    // Only None leaves the line out; an empty text still goes to addValue, unlike the password
    // below.
    if (hostname != kNone) {
        lines.addValue("hostname ", hostname, "Hostname");
    }
    addLimits(main, lines, script);
    if (quake2) {
        lines.add("dmflags ", Decimal(forms.dmflags.dflags));
        const std::string& password = textOf(main, "password");
        if (!IsNoneOrEmpty(password)) {
            lines.addValue("password ", password, "Password");
            script.holdsPassword = true;
        }
    }
    lines.add(IsChecked(main.control("samelevel")) ? "samelevel 1" : "samelevel 0");
    lines.add(IsChecked(main.control("noexit")) ? "noexit 1" : "noexit 0");
    // The box has an effect in Quake only; Quake II gets 0.93 whether or not it is checked.
    const bool noAutoAim = !quake2 && IsChecked(main.control("autoaim"));
    lines.add(noAutoAim ? "sv_aim 2.0" : "sv_aim 0.93");
    addAdvanced(forms.Advanced, quake2, lines);
}

void addClientLines(const MainForm& main, Script& lines, StartupScript& script) {
    const ControlModel& password = main.control("con_pass");
    // A password left in a disabled field is not used. It is written ahead of the connect line so
    // that it is set by the time the game joins.
    if (IsQuake2(main) && password.enabled() && !IsNoneOrEmpty(password.text())) {
        lines.addValue("password ", password.text(), "Password");
        script.holdsPassword = true;
    }
    lines.addValue("connect ", textOf(main, "connect"), "Connect to server");
}

void addDownloads(const FormModel& disable, Script& lines) {
    // The boxes switch things off, so a checked one gives 0.
    lines.add(IsChecked(disable.control("autodown")) ? "allow_download 0" : "allow_download 1");
    // While the frame is disabled its boxes do not count, and all four kinds are written as 1.
    const bool frameOn = disable.control("Frm_autodown").enabled();
    const std::pair<const char*, const char*> kinds[] = {
        {"ad_player", "allow_download_players"},
        {"ad_model", "allow_download_models"},
        {"ad_sound", "allow_download_sounds"},
        {"ad_map", "allow_download_maps"},
    };
    for (const auto& [box, command] : kinds) {
        const bool off = frameOn && IsChecked(disable.control(box));
        lines.add(command, off ? " 0" : " 1");
    }
}

void addAlwaysLines(const Forms& forms, Script& lines) {
    const MainForm& main = forms.Fragdeck;
    const FormModel& disable = forms.Disable;
    const bool quake2 = IsQuake2(main);
    const std::string& config = textOf(main, "AddConfig");
    if (!IsNoneOrEmpty(config)) {
        // The script's whole name is the one word.
        lines.addValue("exec ", config + ".cfg", "Additional .cfg file to execute");
    }
    lines.addValue("skill ", textOf(main, "skill"), "Difficulty");
    if (!quake2 && EqualsIgnoreCase(textOf(main, "mod"), "wband")) {
        lines.add("temp1 ", Decimal(main.gctemp));
    }
    if (quake2) {
        addDownloads(disable, lines);
        if (IsChecked(disable.control("alt_tab"))) {
            lines.add("win_noalttab 1");
        }
        if (IsChecked(disable.control("particles"))) {
            lines.add("cl_particles 0");
        }
    }
    // The same choice needs a different command in each game, here and for the sound below.
    if (IsChecked(disable.control("cd_nocd"))) {
        lines.add(quake2 ? "cd_nocd 1" : "cd off");
    }
    if (IsChecked(disable.control("s_initsound"))) {
        lines.add(quake2 ? "s_initsound 0" : "nosound 1");
    }
}

void addFlagWindows(const Forms& forms, Script& lines, StartupScript& script) {
    for (int number = 1; number <= 2; ++number) {
        const FlagWindowForm& window = number == 1 ? forms.flagwindow1 : forms.flagwindow2;
        if (window.tag() != kFree) {
            // One sum serves both the script line and the form's flagvar, so the two agree after
            // the launch.
            const int32_t sum = FlagWindowSum(window);
            script.changes.flagvar[number - 1] = sum;
            lines.add(window.tag(), " ", Decimal(sum));
        }
    }
}

}  // namespace

StartupScript BuildStartupScript(const Forms& forms) {
    const MainForm& main = forms.Fragdeck;
    StartupScript script;
    Script lines;
    const bool joins = ConnectsToServer(main);
    if (SpawnsServer(main)) {
        addServerRules(forms, lines, script);
    }
    if (joins) {
        addClientLines(main, lines, script);
    }
    addAlwaysLines(forms, lines);
    // AddPluginLines appends straight to the text, past the check in add(), so an earlier refusal
    // has to be tested here. Lines it added before refusing do no harm, as the whole text is
    // dropped below.
    if (!lines.refused() && main.control("frm_Plugin").caption() != kNoPluginCaption) {
        const std::string refusal = AddPluginLines(main, lines.text);
        if (!refusal.empty()) {
            lines.refuse(refusal);
        }
    }
    addFlagWindows(forms, lines, script);
    // A map would start a local server and drop the connection.
    const std::string& level = textOf(main, "level");
    // The map comes last, so the server rules above are already set when it loads.
    if (!joins && !IsNoneOrEmpty(level)) {
        lines.addValue("map ", level, "Start with map");
    }
    // A fresh object carries the refusal alone, so no half-built text, collected change or
    // password mark reaches the caller.
    if (lines.refused()) {
        StartupScript refusal;
        refusal.problem = std::move(lines.problem);
        return refusal;
    }
    script.text = std::move(lines.text);
    return script;
}

// The folder is joined as it stands, hence its need for a closing separator. An empty one gives a
// path relative to the current directory, such as "id1/FD.cfg".
std::string StartupScriptPath(const std::string& gameFolder, bool quake2, char separator) {
    return gameFolder + JoinPath(quake2 ? "baseq2" : "id1", "FD.cfg", separator);
}

}  // namespace fd
