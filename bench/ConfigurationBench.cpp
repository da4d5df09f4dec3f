/*
 * Times a configuration's save followed by its load on the test doubles, once for a plain
 * multiplayer set-up and once with the largest plug-in loaded, and that plug-in's load alone for
 * comparison. Each benchmark builds its own forms and services outside the timed loop. Checks
 * after the loop turn a run that went wrong into an error instead of a figure.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "LargestPlugin.h"
#include "core/Forms.h"
#include "plugins/PluginHandlers.h"
#include "plugins/PluginLifecycle.h"
#include "store/ConfigurationFile.h"
#include "support/Doubles.h"
#include "ui/WindowHandlers.h"

namespace {

const char* const kBasedir = "C:\\Fragdeck";
const char* const kFile = "C:\\Fragdeck\\FD.DEF";

// A program in a full multiplayer state, its handlers bound as at run time.
struct ConfigurationBench {
    // The services are made from the doubles, and members are initialised in the order of
    // declaration, so this one must stay first.
    fd::test::TestServices doubles;
    fd::Services services = doubles.services();
    fd::Forms forms;

    ConfigurationBench() {
        doubles.files.addFolder(kBasedir);
        fd::ConnectWindowHandlers(forms, services);
        fd::ConnectPluginHandlers(forms, services);
        forms.Fragdeck.Basedir = kBasedir;
        forms.Fragdeck.GAME = 1;
        forms.Fragdeck.control("mpgame").setValue(1);
        forms.Fragdeck.control("level").setText("dm4");
        forms.Fragdeck.control("hostname").setText("Friday frags");
        forms.Fragdeck.control("password").setText("secret");
    }

    // Call this before run(), so that the plug-in is already loaded at the first save.
    void loadLargestPlugin() {
        doubles.files.addFile("C:\\Fragdeck\\plugins\\everything.fdp", fd::bench::LargestPlugin());
        fd::ResetPluginPool(forms);
        fd::LoadNamedPlugin(forms, services, "C:\\Fragdeck\\plugins\\", "everything.fdp");
    }

    void run(benchmark::State& state) {
        for (auto _ : state) {
            // Saving comes first in each pass, so the load finds a file even in the first one. The
            // figure covers both.
            fd::SaveConfiguration(forms, services, kFile);
            fd::LoadConfiguration(forms, services, kFile);
        }
        // A message in the dialogs means that a save or load had something to report, so the time
        // is not that of an undisturbed round trip.
        if (!doubles.dialogs.messages.empty()) {
            state.SkipWithError(doubles.dialogs.messages.front().c_str());
        }
    }
};

void BM_SaveAndLoadConfiguration(benchmark::State& state) {
    ConfigurationBench bench;
    bench.run(state);
}
BENCHMARK(BM_SaveAndLoadConfiguration);

void BM_SaveAndLoadConfigurationWithLargestPlugin(benchmark::State& state) {
    ConfigurationBench bench;
    bench.loadLargestPlugin();
    bench.run(state);
    // Ten items in this list after the last load show that the plug-in was restored; otherwise the
    // timing would leave its work out.
    if (bench.forms.Fragdeck.control("Combo8").listCount() != 10) {
        state.SkipWithError("the plug-in did not come back");
    }
}
BENCHMARK(BM_SaveAndLoadConfigurationWithLargestPlugin);

// The plug-in's own load as plugin_bench measures it, for the difference in the same run.
void BM_LoadLargestPluginAlone(benchmark::State& state) {
    fd::test::TestServices doubles;
    fd::Services services = doubles.services();
    fd::Forms forms;
    const std::string path = "C:\\Fragdeck\\plugins\\everything.fdp";
    doubles.files.addFile(path, fd::bench::LargestPlugin());
    // The reset is timed along with the load, so each pass starts from a cleared pool.
    for (auto _ : state) {
        fd::ResetPluginPool(forms);
        fd::LoadPluginFile(forms, services, path);
    }
}
BENCHMARK(BM_LoadLargestPluginAlone);

}  // namespace
