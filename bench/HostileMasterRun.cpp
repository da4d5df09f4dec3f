// A long-open Servers window against a hostile master, which lists 10,000 servers it never
// listed before at every query (none of them answers). After each refresh it prints the rows
// the server list holds, the places it has, the rows shown and the heap in use, twice:
// - "cut short": the real window on the offscreen platform and real sockets, against the
//   engines' dpmaster stand-in on loopback, the Refresh button clicked every few seconds, so
//   each refresh is ended by the next before its servers are all asked;
// - "to its end": the window's model on the tests' fake network (a virtual clock), each
//   refresh run until its last server has given no answer.
// Usage: hostile_master_run [refreshes] [seconds between the clicks]
#include <malloc.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QEventLoop>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FakeServers.h"
#include "engines/DpmasterStandin.h"
#include "gui/ServersWindow.h"
#include "lifecycle/Launcher.h"
#include "platform/posix/PosixDatagrams.h"
#include "serverswindow/ServersWindowModel.h"
#include "support/Doubles.h"
#include "support/FakeNetwork.h"

namespace {

constexpr size_t kListed = 10000;
const char* const kFolder = "C:\\Games\\Quake\\Fragdeck";

double heapMiB() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

void report(const char* how, int refresh, const fd::ServersWindowModel& model, int tableRows) {
    std::printf(
        "%-10s refresh %2d: rows held %6zu, places %6zu, shown %6zu, table %6d, "
        "heap %7.1f MiB\n",
        how, refresh, model.list().rowCount(), model.list().size(), model.shown().size(), tableRows,
        heapMiB());
    std::fflush(stdout);
}

// The program's forms and services on doubles, its files in memory: MASTERS.DEF naming the
// master alone, no LAN search, one favourite that never answers.
struct Program {
    explicit Program(const std::string& master) {
        t.files.addFolder(kFolder);
        t.files.setCurrentDirectory(kFolder);
        t.files.addFile(std::string(kFolder) + "\\LAN.DEF", "");
        t.files.addFile(std::string(kFolder) + "\\MASTERS.DEF",
                        "dpmaster " + master + " DarkPlaces-Quake\r\n");
        t.files.addFile(std::string(kFolder) + "\\FAVOURITES.DEF", "1 127.0.0.1:9\r\n");
        launcher.load();
    }
    fd::test::TestServices t;
    fd::Launcher launcher{t.services(), fd::WindowsDefaultPaths()};
};

void waitEvents(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

void cutShort(int refreshes, int seconds) {
    fd::test::DpmasterSetup setup;
    setup.freshServers = kListed;
    fd::test::DpmasterStandin master(setup);
    Program program(master.ipv4().text());
    fd::PosixDatagrams datagrams;
    fd::ServersWindowModel model{program.launcher.forms(), program.launcher.services(),
                                 program.launcher.maps(), datagrams, 3};
    QWidget opener;
    fd::gui::ServersWindow window{model, program.launcher.forms().Fragdeck};
    auto* table = window.findChild<QTableView*>(QStringLiteral("servers"));
    auto* refresh = window.findChild<QPushButton*>(QStringLiteral("refresh"));
    window.openOver(opener);
    for (int i = 1; i <= refreshes; ++i) {
        waitEvents(seconds * 1000);
        report("cut short", i, model, table->model()->rowCount());
        refresh->click();
    }
    window.close();
}

void toItsEnd(int refreshes) {
    fd::test::FakeNetwork network;
    fd::test::FakeDatagrams datagrams{network};
    const fd::NetAddress away = fd::NetAddress::V4(198, 51, 100, 1, 27950);
    fd::test::FakeMaster master(network, away, [](int query) {
        std::vector<fd::NetAddress> servers;
        for (size_t i = 0; i < kListed; ++i) {
            const size_t n = static_cast<size_t>(query) * kListed + i;
            servers.push_back(fd::NetAddress::V4(10, static_cast<uint8_t>(n >> 16),
                                                 static_cast<uint8_t>(n >> 8),
                                                 static_cast<uint8_t>(n), 26000));
        }
        return fd::test::DpmasterDatagrams(servers, 52);
    });
    Program program(fd::FormatAddress(away));
    fd::ServersWindowModel model{program.launcher.forms(), program.launcher.services(),
                                 program.launcher.maps(), datagrams, 3};
    model.open();
    for (int i = 1; i <= refreshes; ++i) {
        if (i > 1) {
            model.refresh();
        }
        // As the window does: the rows are taken in at most ten times a second.
        fd::NetTime updated = network.now();
        for (;;) {
            model.pump();
            const std::optional<fd::NetTime> at = model.wakeAt();
            if (!at || network.now() - updated >= std::chrono::milliseconds(100)) {
                model.update();
                updated = network.now();
            }
            if (!at) {
                break;
            }
            datagrams.wait(*at);
        }
        // The fake network's record of every datagram is the test's, not the program's.
        std::vector<fd::test::FakeNetwork::Sent>().swap(network.sent);
        report("to its end", i, model, -1);
    }
    model.close();
}

}  // namespace

int main(int argc, char* argv[]) {
    const int refreshes = argc > 1 ? std::atoi(argv[1]) : 12;
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 4;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    cutShort(refreshes, seconds);
    toItsEnd(refreshes);
    return 0;
}
