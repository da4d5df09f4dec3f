// The map catalogue of 2,000 maps in 10 packs, the files in the system's cache: first asked
// for after start (nothing known yet), and asked again with nothing changed. Then a hostile
// pack of 8 MiB whose entries all point at one map whose world never closes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "maps/MapCatalogue.h"
#include "platform/posix/PosixFileSystem.h"
#include "support/GameFiles.h"
#include "support/TempFolder.h"

namespace {

constexpr int kPacks = 10;
constexpr int kMapsPerPack = 200;

// Maps of a plausible size: a world, some entities after it, and lumps of other data.
std::string MapBytes(int number) {
    std::string entities = fd::test::World("Map number " + std::to_string(number));
    for (int i = 0; i < 40; ++i) {
        entities += "{\n\"classname\" \"light\"\n\"origin\" \"" + std::to_string(i) +
                    " 64 128\"\n\"light\" \"300\"\n}\n";
    }
    return fd::test::QuakeMap(entities) + std::string(20000, '\x55');
}

class Game {
  public:
    Game() {
        std::filesystem::create_directories(folder_.at("id1/maps"));
        for (int pack = 0; pack < kPacks; ++pack) {
            std::vector<std::pair<std::string, std::string>> files;
            for (int map = 0; map < kMapsPerPack; ++map) {
                const int number = pack * kMapsPerPack + map;
                files.emplace_back("maps/m" + std::to_string(number) + ".bsp", MapBytes(number));
                files.emplace_back("sound/s" + std::to_string(number) + ".wav", "RIFF");
            }
            fd::test::PutFile(folder_.at("id1/pak" + std::to_string(pack) + ".pak"),
                              fd::test::Pack(files));
        }
    }
    std::string folder() const { return folder_.path() + "/"; }

  private:
    fd::test::TempFolder folder_;
};

void FirstRead(benchmark::State& state) {
    const Game game;
    const fd::PosixFileSystem files;
    size_t maps = 0;
    for (auto _ : state) {
        fd::MapCatalogue catalogue;
        maps = catalogue.read(files, game.folder(), fd::Game::Quake, "").size();
        benchmark::DoNotOptimize(maps);
    }
    state.counters["maps"] = static_cast<double>(maps);
}
BENCHMARK(FirstRead)->Unit(benchmark::kMillisecond);

void ReadAgainUnchanged(benchmark::State& state) {
    const Game game;
    const fd::PosixFileSystem files;
    fd::MapCatalogue catalogue;
    catalogue.read(files, game.folder(), fd::Game::Quake, "");
    for (auto _ : state) {
        benchmark::DoNotOptimize(catalogue.read(files, game.folder(), fd::Game::Quake, ""));
    }
}
BENCHMARK(ReadAgainUnchanged)->Unit(benchmark::kMillisecond);

constexpr size_t kHostilePackBytes = 8 << 20;

void HostilePack(benchmark::State& state) {
    const auto entries = static_cast<int>(state.range(0));
    const fd::test::TempFolder folder;
    std::filesystem::create_directories(folder.at("id1"));
    // The map fills what the directory leaves of the 8 MiB, less the pack's and map's headers.
    const size_t lump = kHostilePackBytes - size_t(entries) * 64 - 12 - 124;
    fd::test::PutFile(folder.at("id1/pak0.pak"), fd::test::UnclosedWorldPack(entries, lump));
    const fd::PosixFileSystem files;
    size_t maps = 0;
    for (auto _ : state) {
        fd::MapCatalogue catalogue;
        maps = catalogue.read(files, folder.path() + "/", fd::Game::Quake, "").size();
        benchmark::DoNotOptimize(maps);
    }
    state.counters["maps"] = static_cast<double>(maps);
}
BENCHMARK(HostilePack)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
