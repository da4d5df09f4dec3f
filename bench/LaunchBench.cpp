/*
 * Times what has to be built before a game can start: the command line and the startup script,
 * both made from the same forms. The forms are filled once, ahead of the timed loop, so a figure
 * covers the two builds and the release of their results, not the filling.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "core/Forms.h"
#include "launch/CommandLine.h"
#include "launch/StartupScript.h"

namespace {

using fd::Forms;

// A Quake II server with every choice made and a plug-in that claimed the whole pool.
void FullServerState(Forms& forms) {
    fd::MainForm& main = forms.Fragdeck;
    main.GAME = 2;
    main.control("mod").setText("ctf");
    main.control("level").setText("q2ctf1");
    main.control("mpgame").setValue(1);
    main.control("checkmulti").setChosen(true);
    main.control("dedicatedq2").setValue(1);
    main.control("playernum").setText("32");
    main.control("hostname").setText("Fragdeck test server");
    main.control("timelimit").setText("-20");
    main.control("fraglimit").setText("50");
    main.control("password").setText("secret");
    main.control("misc").setText("+set cheats 0 +set logfile 1");
    main.control("AddConfig").setText("server");
    forms.dmflags.dflags = 2052;
    forms.Advanced.control("gravity").setText("600");
    for (const char* box : {"cd_nocd", "s_initsound", "particles", "alt_tab", "ad_model"}) {
        forms.Disable.control(box).setValue(1);
    }
    main.control("frm_Plugin").setCaption("Everything plug-in");
    for (int i = 1; i <= fd::kPoolChecks; ++i) {
        fd::ControlModel& box = main.control("Check" + std::to_string(i));
        // The tag carries the whole command of the box, so box 3 holds "set plugin_check3 1". The
        // value set next ticks the box.
        box.setTag("set plugin_check" + std::to_string(i) + " 1");
        box.setValue(1);
    }
    // Each option gets a command in its tag, but only Option7 is chosen below.
    for (int i = 1; i <= fd::kPoolOptions; ++i) {
        main.control("Option" + std::to_string(i))
            .setTag("set plugin_mode " + std::to_string(i) + " : 1");
    }
    main.control("Option7").setChosen(true);
    for (int i = 1; i <= fd::kPoolCombos; ++i) {
        fd::ControlModel& combo = main.control("Combo" + std::to_string(i));
        combo.setTag("set plugin_combo" + std::to_string(i) + " st$ // chosen");
        combo.setText("value" + std::to_string(i));
    }
    for (int number = 1; number <= 2; ++number) {
        fd::FlagWindowForm& window = forms.flagWindow(number);
        window.setTag("plugin_flags" + std::to_string(number));
        for (int16_t i = 0; i < fd::kFlagBoxes; ++i) {
            fd::ControlModel& box = window.control("Check1", i);
            // Each box has a bit of its own: box 0 holds 1, box 4 holds 16, box 19 holds 524288.
            // The shift is done in an int, so the index has to stay below 31.
            box.setTag(std::to_string(1 << i));
            box.setValue(1);
        }
    }
}

void BM_PrepareLaunch(benchmark::State& state) {
    Forms forms;
    FullServerState(forms);
    for (auto _ : state) {
        const fd::CommandLine line = fd::BuildCommandLine(forms, "Quake2", ".exe");
        const fd::StartupScript script = fd::BuildStartupScript(forms);
        benchmark::DoNotOptimize(line.line.data());
        benchmark::DoNotOptimize(script.text.data());
        // A refused state would give the time of a refusal instead of a full build, so it is
        // reported as an error. SkipWithError does not leave the loop by itself, hence the break.
        if (!line.problem.empty() || !script.problem.empty()) {
            state.SkipWithError("the benchmark state refuses to launch");
            break;
        }
    }
}
BENCHMARK(BM_PrepareLaunch);

}  // namespace
