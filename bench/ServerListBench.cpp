// A server list of 10,000 rows, each of 8 players and 30 rules: the heap it takes, and the
// filter and sort a window runs on each keystroke.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <string>
#include <unordered_set>

#include "servers/ServerFilter.h"
#include "servers/ServerList.h"

namespace {

constexpr int kRows = 10000;
constexpr int kPlayers = 8;
constexpr int kRules = 30;

// reply picks from these with number % 9 and number % 6, so a longer or shorter list needs its
// divisor changed too.
const char* const kMaps[] = {"dm1", "dm2", "dm3", "dm4", "dm5", "dm6", "e1m1", "e2m2", "start"};
const char* const kModifications[] = {"id1", "ctf", "arena", "rquake", "id1", "tf"};

// A reply as large as DarkPlaces servers send: the fields it always gives, then cvars.
fd::DarkPlacesReply reply(int number) {
    fd::DarkPlacesReply reply;
    reply.status = true;
    reply.maxPlayers = 16;
    reply.playerCount = kPlayers;
    reply.botCount = number % 3;
    const std::string map = kMaps[number % 9];
    reply.info.add("gamename", "DarkPlaces-Quake");
    reply.info.add("modname", kModifications[number % 6]);
    reply.info.add("gameversion", "0");
    reply.info.add("sv_maxclients", "16");
    reply.info.add("clients", std::to_string(kPlayers));
    reply.info.add("bots", std::to_string(reply.botCount));
    reply.info.add("mapname", map);
    reply.info.add("hostname", "^1Frag^7Server number " + std::to_string(number));
    reply.info.add("protocol", "3");
    reply.info.add("challenge", "Q2xyZ9aB");
    // Fills up to kRules from the number of fields already there: after the ten above come
    // sv_setting_10 to sv_setting_29.
    for (int i = reply.info.size(); i < kRules; ++i) {
        reply.info.add("sv_setting_" + std::to_string(i), std::to_string(number * i % 1000));
    }
    for (int i = 0; i < kPlayers; ++i) {
        // The numbers run on from row to row, so no two players share a name: Player 4711 is the
        // last one of row 588, as 588 * 8 + 7 = 4711.
        reply.players.push_back({"Player " + std::to_string(number * kPlayers + i), i * 3, 40 + i});
    }
    return reply;
}

void fill(fd::ServerList& list) {
    for (int i = 0; i < kRows; ++i) {
        // The row number is spread over the last three bytes, so each row has an address of its
        // own: row 300 is 10.0.1.44.
        const fd::NetAddress address =
            fd::NetAddress::V4(10, static_cast<uint8_t>(i >> 16), static_cast<uint8_t>(i >> 8),
                               static_cast<uint8_t>(i), 26000);
        const fd::RowId id = list.name(address, fd::kInternetSource, fd::ServerGame::Quake);
        // Pings run from 20 to 199 ms and then start over.
        list.answered(id, reply(i), 20.0 + i % 180);
    }
    list.takeChanged();
}

size_t heapInUse() {
    // Large blocks are mapped on their own and counted in hblkhd, not in uordblks, so the heap in
    // use is the sum of both.
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void HeapOfTenThousandRows(benchmark::State& state) {
    double megabytes = 0;
    for (auto _ : state) {
        const size_t before = heapInUse();
        auto list = std::make_unique<fd::ServerList>();
        fill(*list);
        // Read while the list is still alive, so the growth is what the list holds on to; the
        // replies made along the way are already freed.
        megabytes = static_cast<double>(heapInUse() - before) / (1024.0 * 1024.0);
        benchmark::DoNotOptimize(list->size());
    }
    state.counters["heap_MiB"] = megabytes;
}
BENCHMARK(HeapOfTenThousandRows)->Iterations(1)->Unit(benchmark::kMillisecond);

// Filled on the first call and then shared by the Shown benchmarks, which ask for it ahead of
// their timed loop.
const fd::ServerList& filledList() {
    static const fd::ServerList list = [] {
        fd::ServerList made;
        fill(made);
        return made;
    }();
    return list;
}

// A catalogue lookup as the window would give: the base game's maps of a set.
bool mapInstalled(const fd::ServerRow& row) {
    static const std::unordered_set<std::string> installed = {"dm1", "dm2", "dm3", "dm4", "e1m1"};
    // A row with a modification is turned down whatever its map.
    return row.modification.empty() && installed.count(row.map) > 0;
}

// Each pass filters and sorts the whole list anew. The shown counter tells how many rows got
// through, without which a quick figure could be mistaken for a quick sort when few rows were left
// to order.
void Shown(benchmark::State& state, fd::ServerFilter filter, fd::SortOrder order) {
    const fd::ServerList& list = filledList();
    size_t shown = 0;
    for (auto _ : state) {
        shown = fd::ShownRows(list, filter, order, mapInstalled).size();
        benchmark::DoNotOptimize(shown);
    }
    state.counters["shown"] = static_cast<double>(shown);
}

fd::ServerFilter textFilter(const char* text) {
    fd::ServerFilter filter;
    filter.text = text;
    return filter;
}

// Sets the conditions together, on top of a text. With 8 of 16 places taken in each reply no row
// is empty or full, while the ping limit lets through 131 of the 180 different pings, 20 to 150.
fd::ServerFilter everyFilter() {
    fd::ServerFilter filter = textFilter("server");
    filter.hideEmpty = true;
    filter.hideFull = true;
    filter.pingAtMost = 150;
    filter.game = fd::ServerGame::Quake;
    filter.mapInstalled = true;
    return filter;
}

BENCHMARK_CAPTURE(Shown, AllByPing, fd::ServerFilter{}, fd::SortOrder{})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Shown, AllByName, fd::ServerFilter{}, fd::SortOrder{fd::SortColumn::Name})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Shown, AFriendsName, textFilter("player 4711"), fd::SortOrder{})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Shown, TextInEveryRow, textFilter("frag"),
                  fd::SortOrder{fd::SortColumn::Map, true})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Shown, EveryFilter, everyFilter(), fd::SortOrder{fd::SortColumn::Players})
    ->Unit(benchmark::kMillisecond);

}  // namespace
