// The history lists on the real file system, as start-up reads them and the end of a run writes
// them: a list file grown to 1.5 million lines (only fifteen count), and an exit whose five
// lists are already on disk as they are.
#include <benchmark/benchmark.h>

#include <string>

#include "core/Forms.h"
#include "platform/posix/PosixFileSystem.h"
#include "store/HistoryFiles.h"
#include "support/Doubles.h"
#include "support/TempFolder.h"

namespace {

constexpr int kLongListLines = 1500000;

struct HistoryBench {
    fd::test::TempFolder folder;
    fd::test::TestServices doubles;
    fd::PosixFileSystem files;
    fd::Services services = doubles.servicesWith(files, doubles.processes);
    fd::Forms forms;

    HistoryBench() {
        forms.Fragdeck.Basedir = folder.path();
        forms.Settings.control("fd_cfgs").setText(folder.path());
    }
};

void BM_LoadHistoryListsWithALongFile(benchmark::State& state) {
    HistoryBench bench;
    std::string lines;
    for (int i = 0; i < kLongListLines; ++i) {
        lines += "map" + std::to_string(i % 1000) + "\r\n";
    }
    fd::test::PutFile(bench.folder.at("MODLIST.DEF"), lines);
    for (const char* name : {"MAPLIST.DEF", "MISCLIST.DEF", "CFGLIST.DEF", "SERVLIST.DEF"}) {
        fd::test::PutFile(bench.folder.at(name), "None\r\n");
    }
    for (auto _ : state) {
        fd::LoadHistoryLists(bench.forms, bench.services);
    }
    if (bench.forms.Fragdeck.control("mod").listCount() != fd::kHistoryLimit) {
        state.SkipWithError("the list did not come back with its fifteen items");
    }
}
BENCHMARK(BM_LoadHistoryListsWithALongFile)->Unit(benchmark::kMillisecond);

void BM_SaveUnchangedHistoryLists(benchmark::State& state) {
    HistoryBench bench;
    for (int i = 1; i < fd::kHistoryLimit; ++i) {
        bench.forms.Fragdeck.control("level").insertItem("e1m" + std::to_string(i), 1);
    }
    fd::SaveHistoryLists(bench.forms, bench.services);
    for (auto _ : state) {
        fd::SaveHistoryLists(bench.forms, bench.services);
    }
    if (!bench.doubles.dialogs.messages.empty()) {
        state.SkipWithError(bench.doubles.dialogs.messages.front().c_str());
    }
}
BENCHMARK(BM_SaveUnchangedHistoryLists)->Unit(benchmark::kMicrosecond);

}  // namespace
