// The folder chooser opening a folder of 100,000 folders on the real file system, in the real
// window on Qt's offscreen platform: from the open request to the list drawn once. The listing
// runs at once here, so each figure is the whole of it.
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <QApplication>
#include <QListView>
#include <string>

#include "core/Forms.h"
#include "gui/View.h"
#include "platform/posix/PosixFileSystem.h"
#include "support/Doubles.h"
#include "support/TempFolder.h"
#include "ui/FolderChooser.h"

namespace {

constexpr int kFolders = 100000;

// The folder of many folders, made once for every run of the program.
const fd::test::TempFolder& ManyFolders() {
    static const fd::test::TempFolder folder;
    static const bool made = [] {
        ::mkdir(folder.at("many").c_str(), 0755);
        for (int i = 0; i < kFolders; ++i) {
            ::mkdir(folder.at("many/mod" + std::to_string(i)).c_str(), 0755);
        }
        return true;
    }();
    static_cast<void>(made);
    return folder;
}

void OpenManyFolders(benchmark::State& state) {
    const fd::test::TempFolder& folder = ManyFolders();
    fd::test::TestServices doubles;
    fd::PosixFileSystem files;
    fd::Services services = doubles.servicesWith(files, doubles.processes);
    fd::Forms forms;
    fd::ConnectFolderChooser(forms, services);
    fd::gui::View view(forms);
    fd::gui::FormWindow& window = view.window("choosedir");
    window.show();
    fd::ControlModel& list = forms.choosedir.control("cd_dirlist");
    auto* shown = window.widgetFor("cd_dirlist");
    for (auto _ : state) {
        state.PauseTiming();
        list.setText(folder.path());
        QApplication::processEvents();
        state.ResumeTiming();
        list.setText(folder.at("many"));
        shown->repaint();
        QApplication::processEvents();
    }
    state.counters["entries"] = static_cast<double>(list.listCount());
}
BENCHMARK(OpenManyFolders)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
