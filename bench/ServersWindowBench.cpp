// The Servers window with 10,000 servers, on the offscreen platform: 10,000 simulated servers
// answer its LAN search on a fake network, and then one keystroke in its filter, one check box
// and one click on a column's header are timed until the list is drawn again; beside them the
// filter and the sort of the rows alone (ShownServers, with the check of what is installed).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QThread>
#include <memory>
#include <string>
#include <vector>

#include "FakeServers.h"
#include "OffscreenBenchmarks.h"
#include "gui/ServersWindow.h"
#include "lifecycle/Launcher.h"
#include "serverswindow/ServerColumns.h"
#include "serverswindow/ServersWindowModel.h"
#include "support/Doubles.h"
#include "support/FakeNetwork.h"

namespace {

using fd::NetAddress;

constexpr int kServers = 10000;
constexpr int kPlayers = 8;
const char* const kMaps[] = {"dm1", "dm2", "dm3", "dm4", "dm5", "dm6", "e1m1", "e2m2", "start"};

NetAddress ServerAddress(int number) {
    return NetAddress::V4(10, 0, static_cast<uint8_t>(number >> 8), static_cast<uint8_t>(number),
                          26000);
}

fd::test::FakeServerSetup Setup(int number) {
    fd::test::FakeServerSetup setup;
    setup.hostname = "^1Frag^7Server number " + std::to_string(number);
    setup.map = kMaps[number % 9];
    setup.maxPlayers = 16;
    setup.delay = std::chrono::microseconds(5000 + number % 150 * 1000);
    for (int i = 0; i < kPlayers; ++i) {
        setup.players.push_back({"Player " + std::to_string(number * kPlayers + i), i * 3, 40});
    }
    return setup;
}

// The program's forms and services on doubles, a fake network of 10,000 servers, and the
// Servers window over them, filled by one refresh.
class FilledWindow {
  public:
    FilledWindow() {
        t.files.addFolder("C:\\Games\\Quake\\Fragdeck");
        t.files.setCurrentDirectory("C:\\Games\\Quake\\Fragdeck");
        t.files.addFile("C:\\Games\\Quake\\Fragdeck\\LAN.DEF", "1 26000\r\n");
        t.files.addFile("C:\\Games\\Quake\\Fragdeck\\MASTERS.DEF", "");
        t.files.addFile("C:\\Games\\Quake\\id1\\maps\\dm4.bsp");
        launcher.load();
        for (int i = 0; i < kServers; ++i) {
            servers.push_back(
                std::make_unique<fd::test::FakeServer>(network, ServerAddress(i), Setup(i)));
        }
        model.setLanAddresses({NetAddress::V4(10, 0, 255, 255, 0)});
        window.openOver(opener);
        for (;;) {
            model.pump();
            const std::optional<fd::NetTime> at = model.wakeAt();
            if (!at) {
                break;
            }
            datagrams.wait(*at);
        }
        // The window takes the rows in at its next update.
        QElapsedTimer waited;
        waited.start();
        while (table()->model()->rowCount() < kServers && waited.elapsed() < 10000) {
            QApplication::processEvents();
            QThread::msleep(5);
        }
    }

    QTableView* table() const { return window.findChild<QTableView*>(QStringLiteral("servers")); }
    QLineEdit* filter() const { return window.findChild<QLineEdit*>(QStringLiteral("filter")); }

    fd::test::TestServices t;
    fd::Launcher launcher{t.services(), fd::WindowsDefaultPaths()};
    fd::test::FakeNetwork network;
    fd::test::FakeDatagrams datagrams{network};
    std::vector<std::unique_ptr<fd::test::FakeServer>> servers;
    fd::ServersWindowModel model{launcher.forms(), launcher.services(), launcher.maps(), datagrams,
                                 7};
    QWidget opener;
    fd::gui::ServersWindow window{model, launcher.forms().Fragdeck};
};

// Made at the first figure that needs it and gone before the application is.
std::unique_ptr<FilledWindow> filledWindow;

FilledWindow& Filled() {
    if (!filledWindow) {
        filledWindow = std::make_unique<FilledWindow>();
    }
    return *filledWindow;
}

// The filter's text goes from before to after by one keystroke, until the list is drawn.
void Keystroke(benchmark::State& state, const QString& before, const QString& after) {
    FilledWindow& filled = Filled();
    fd::TimeKeystroke(state, *filled.filter(), before, after);
    state.counters["rows"] = filled.table()->model()->rowCount();
}

void FirstCharacter(benchmark::State& state) {
    Keystroke(state, QString(), QStringLiteral("5"));
}
BENCHMARK(FirstCharacter)->Unit(benchmark::kMillisecond);

void OneMoreCharacter(benchmark::State& state) {
    Keystroke(state, QStringLiteral("5"), QStringLiteral("51"));
}
BENCHMARK(OneMoreCharacter)->Unit(benchmark::kMillisecond);

void LastCharacterDeleted(benchmark::State& state) {
    Keystroke(state, QStringLiteral("5"), QString());
}
BENCHMARK(LastCharacterDeleted)->Unit(benchmark::kMillisecond);

void MapInstalledChecked(benchmark::State& state) {
    FilledWindow& filled = Filled();
    auto* box = filled.window.findChild<QCheckBox*>(QStringLiteral("mapInstalled"));
    for (auto _ : state) {
        state.PauseTiming();
        box->setChecked(false);
        QApplication::processEvents();
        state.ResumeTiming();
        box->setChecked(true);
        QApplication::processEvents();
    }
    box->setChecked(false);
}
BENCHMARK(MapInstalledChecked)->Unit(benchmark::kMillisecond);

// A click on the Name column's header sorts by it, or the other way round.
void SortByName(benchmark::State& state) {
    FilledWindow& filled = Filled();
    QHeaderView* header = filled.table()->horizontalHeader();
    for (auto _ : state) {
        emit header->sectionClicked(static_cast<int>(fd::ServerColumn::Name));
        QApplication::processEvents();
    }
}
BENCHMARK(SortByName)->Unit(benchmark::kMillisecond);

// The rows alone: the filter of a keystroke with the default order, and a new order.
void RowsFiltered(benchmark::State& state) {
    FilledWindow& filled = Filled();
    fd::ServerFilters filters;
    for (auto _ : state) {
        filters.text = filters.text == "player 4711" ? "player 4712" : "player 4711";
        filled.model.setFilters(filters);
    }
    state.counters["shown"] = static_cast<double>(filled.model.shown().size());
    filled.model.setFilters({});
}
BENCHMARK(RowsFiltered)->Unit(benchmark::kMillisecond);

void RowsSorted(benchmark::State& state) {
    FilledWindow& filled = Filled();
    for (auto _ : state) {
        filled.model.sortBy(fd::SortColumn::Map);
    }
    state.counters["shown"] = static_cast<double>(filled.model.shown().size());
}
BENCHMARK(RowsSorted)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char* argv[]) {
    return fd::RunOffscreenBenchmarks(argc, argv, [] { filledWindow.reset(); });
}
