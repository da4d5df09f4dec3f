// Choose map with many maps, on the offscreen platform: the window's build until it is shown,
// and one keystroke in its filter (the first character, one more, and the last one deleted)
// until the list is drawn again.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <memory>
#include <string>
#include <vector>

#include "OffscreenBenchmarks.h"
#include "gui/MapChooserDialog.h"

namespace {

std::vector<fd::MapEntry> ManyMaps(int count) {
    std::vector<fd::MapEntry> maps;
    maps.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Neither the names nor the packs come in the order of their numbers.
        const int number = (i * 7919) % count;
        maps.push_back({"m" + std::to_string(number), "Map number " + std::to_string(number),
                        "id1/pak" + std::to_string(number % 10) + ".pak"});
    }
    return maps;
}

std::unique_ptr<fd::gui::MapChooserDialog> ShownChooser(const std::vector<fd::MapEntry>& maps) {
    auto dialog = std::make_unique<fd::gui::MapChooserDialog>([](const fd::MapEntry&) {}, nullptr);
    dialog->show();
    dialog->showMaps(maps);
    QApplication::processEvents();
    return dialog;
}

// The filter's text goes from before to after by one keystroke.
void Keystroke(benchmark::State& state, const QString& before, const QString& after) {
    const auto maps = ManyMaps(static_cast<int>(state.range(0)));
    const auto dialog = ShownChooser(maps);
    fd::TimeKeystroke(state, *dialog->filter(), before, after);
}

void OpenChooser(benchmark::State& state) {
    const auto maps = ManyMaps(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(ShownChooser(maps));
    }
}
BENCHMARK(OpenChooser)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

void FirstCharacter(benchmark::State& state) {
    Keystroke(state, QString(), QStringLiteral("5"));
}
BENCHMARK(FirstCharacter)->Arg(20000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

void OneMoreCharacter(benchmark::State& state) {
    Keystroke(state, QStringLiteral("5"), QStringLiteral("51"));
}
BENCHMARK(OneMoreCharacter)->Arg(100000)->Unit(benchmark::kMillisecond);

void LastCharacterDeleted(benchmark::State& state) {
    Keystroke(state, QStringLiteral("5"), QString());
}
BENCHMARK(LastCharacterDeleted)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char* argv[]) {
    return fd::RunOffscreenBenchmarks(argc, argv);
}
