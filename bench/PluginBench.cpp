/*
 * Times the reading of plug-ins in three ways: the largest plug-in from memory, the same text
 * through the file double, and large texts of each shape. Each pass resets the pool first, so it
 * starts with free members, and that reset is part of the figure.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "LargestPlugin.h"
#include "PluginShapes.h"
#include "core/Forms.h"
#include "plugins/PluginLifecycle.h"
#include "plugins/PluginParser.h"
#include "support/Doubles.h"

namespace {

// Whether the last member of every kind was claimed, with nothing reported.
bool FillsThePool(fd::Forms& forms, const fd::test::TestServices& doubles) {
    // The member numbers are written out, so they have to change along with the pool constants.
    // Index 19 is the last of 20 flag boxes, counted from 0.
    fd::MainForm& main = forms.Fragdeck;
    return doubles.dialogs.messages.empty() && main.control("Label24").tag() == fd::kInUse &&
           main.control("Check20").tag() != fd::kFree &&
           main.control("Option10").tag() != fd::kFree &&
           main.control("Combo8").listCount() == 10 &&
           main.control("Com_fw2").tag() == fd::kInUse &&
           forms.flagwindow2.control("Check1", 19).tag() != fd::kFree;
}

// Members are initialised in the order they are declared, and services is made from doubles, so
// doubles has to stay first.
struct PluginBench {
    fd::test::TestServices doubles;
    fd::Services services = doubles.services();
    fd::Forms forms;
    std::string text = fd::bench::LargestPlugin();
};

void BM_ParseLargestPlugin(benchmark::State& state) {
    PluginBench bench;
    for (auto _ : state) {
        fd::ResetPluginPool(bench.forms);
        fd::ReadPluginText(bench.forms, bench.services, bench.text);
    }
    // Looks at the forms as the last pass left them. The loop does not clear the messages, so one
    // from an earlier pass also fails the check.
    if (!FillsThePool(bench.forms, bench.doubles)) {
        state.SkipWithError("the plug-in does not fill the pool exactly");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bench.text.size()));
}
BENCHMARK(BM_ParseLargestPlugin);

void BM_LoadLargestPluginFile(benchmark::State& state) {
    PluginBench bench;
    const std::string path = "C:\\Fragdeck\\plugins\\everything.fdp";
    bench.doubles.files.addFile(path, bench.text);
    for (auto _ : state) {
        fd::ResetPluginPool(bench.forms);
        fd::LoadPluginFile(bench.forms, bench.services, path);
    }
}
BENCHMARK(BM_LoadLargestPluginFile);

// 50 MB of each shape; the bytes per second show whether reading stays linear.
void BM_ReadPluginShape(benchmark::State& state, const std::string& shape) {
    PluginBench bench;
    const std::string text = fd::bench::MakePluginShape(shape, size_t{50} << 20);
    for (auto _ : state) {
        fd::ResetPluginPool(bench.forms);
        // Without this the messages of a shape that is complained about would pile up from pass to
        // pass.
        bench.doubles.dialogs.messages.clear();
        fd::ReadPluginText(bench.forms, bench.services, text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// The shapes are known only at run time, so the BENCHMARK macro cannot list them; this initialiser
// registers them before main runs. PluginShapes keeps its list in a function's static, which is
// built on first call, so the order in which source files are initialised does not matter.
const bool kShapesRegistered = [] {
    for (const fd::bench::PluginShape& shape : fd::bench::PluginShapes()) {
        benchmark::RegisterBenchmark((std::string("BM_ReadPluginShape/") + shape.name).c_str(),
                                     BM_ReadPluginShape, std::string(shape.name))
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

// The reset alone, to read the parse's own share off the two above.
void BM_ResetPluginPool(benchmark::State& state) {
    PluginBench bench;
    for (auto _ : state) {
        fd::ResetPluginPool(bench.forms);
    }
}
BENCHMARK(BM_ResetPluginPool);

}  // namespace
