// A refresh of the simulated fleet (500 servers on loopback, 10% dead, 20% losing 5% of their
// replies by a fixed seed, one answer per client address a second, a master listing them in 3
// datagrams) through its master, as the Servers window and fragdeck-run --servers run one; then
// quakestat with its defaults on the same fleet through the same master. Prints, for each, the
// live servers found, when the last of them was found, when the refresh ended, and how far
// the pings stray from the fleet's set delay.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include "engines/ServerFleet.h"
#include "platform/posix/PosixDatagrams.h"
#include "servers/ServerSearch.h"

extern char** environ;

namespace {

using fd::test::ServerFleet;

struct Figures {
    size_t found = 0;  // live servers answered
    size_t alive = 0;
    double allFoundS = -1;       // when the last live server was first answered
    double endedS = 0;           // when the refresh was over
    std::vector<double> errors;  // each answered server's ping less the set delay, ms
};

double percentile(std::vector<double> values, double share) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(share * static_cast<double>(values.size() - 1))];
}

double seconds(fd::NetTime time) {
    return std::chrono::duration<double>(time).count();
}

std::unordered_set<std::string> liveServers(const ServerFleet& fleet) {
    std::unordered_set<std::string> alive;
    for (const auto& server : fleet.servers()) {
        if (server.alive) {
            alive.insert(server.address.text());
        }
    }
    return alive;
}

Figures refresh(const ServerFleet& fleet) {
    fd::PosixDatagrams datagrams;
    if (!datagrams.open().empty()) {
        std::fprintf(stderr, "no socket\n");
        std::exit(1);
    }
    fd::WorkAtOnce work;
    fd::ServerSearch search(datagrams, work, 1);
    fd::SearchPlan plan;
    fd::MasterEntry master;
    master.address = {fleet.master().address, fleet.master().port};
    master.gameName = "DarkPlaces-Quake";
    plan.masters = {master};
    const std::unordered_set<std::string> alive = liveServers(fleet);
    const double delay = fleet.setup().replyDelay.count() / 1000.0;
    Figures figures;
    figures.alive = alive.size();
    const fd::NetTime start = datagrams.now();
    std::unordered_set<fd::RowId> answered;
    search.setAfterTurn([&] {
        fd::ServerList& list = search.list();
        for (fd::RowId id : list.takeChanged()) {
            const fd::ServerRow& row = list.row(id);
            if (row.state == fd::ServerState::Answered && answered.insert(id).second &&
                alive.count(fd::FormatAddress(row.address)) > 0) {
                ++figures.found;
                figures.allFoundS = seconds(datagrams.now() - start);
            }
        }
    });
    search.refresh(plan, fd::kInternetSource, fd::ServerGame::Unknown);
    search.runToEnd();
    figures.endedS = seconds(datagrams.now() - start);
    for (fd::RowId id : answered) {
        figures.errors.push_back(search.list().row(id).pingMs - delay);
    }
    return figures;
}

std::string readWhole(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The value of the first <name>...</name> from at, or "".
std::string element(const std::string& xml, const std::string& name, size_t at, size_t end) {
    const size_t open = xml.find("<" + name + ">", at);
    if (open == std::string::npos || open > end) {
        return std::string();
    }
    const size_t from = open + name.size() + 2;
    return xml.substr(from, xml.find("</" + name + ">", from) - from);
}

Figures quakestat(const ServerFleet& fleet, const std::string& config) {
    char folder[] = "/tmp/fragdeck-bench-XXXXXX";
    if (::mkdtemp(folder) == nullptr) {
        std::exit(1);
    }
    const std::string output = std::string(folder) + "/quakestat.xml";
    std::vector<std::string> words = {"/usr/bin/quakestat", "-cfg", config, "-xml", "-dpm",
                                      fleet.master().text()};
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, output.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "quakestat did not start\n");
        std::exit(1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&files);
    Figures figures;
    figures.endedS =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::string xml = readWhole(output);
    std::remove(output.c_str());
    ::rmdir(folder);
    const std::unordered_set<std::string> alive = liveServers(fleet);
    figures.alive = alive.size();
    const double delay = fleet.setup().replyDelay.count() / 1000.0;
    for (size_t at = xml.find("<server "); at != std::string::npos;
         at = xml.find("<server ", at + 1)) {
        const size_t end = xml.find("</server>", at);
        const size_t header = xml.find('>', at);
        const bool up = xml.substr(at, header - at).find("status=\"UP\"") != std::string::npos;
        if (up && alive.count(element(xml, "hostname", at, end)) > 0) {
            ++figures.found;
            figures.errors.push_back(std::atof(element(xml, "ping", at, end).c_str()) - delay);
        }
    }
    figures.allFoundS = figures.found == figures.alive ? figures.endedS : -1;
    return figures;
}

void print(const char* who, const Figures& figures) {
    std::printf(
        "%-10s found %zu of %zu live; all found at %s; ended at %.2f s; ping error median "
        "%.2f ms, p95 %.2f ms, max %.2f ms\n",
        who, figures.found, figures.alive,
        figures.allFoundS < 0 ? "never"
                              : (std::to_string(figures.allFoundS).substr(0, 4) + " s").c_str(),
        figures.endedS, percentile(figures.errors, 0.5), percentile(figures.errors, 0.95),
        percentile(figures.errors, 1.0));
}

}  // namespace

int main(int argc, char* argv[]) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const std::string config = FRAGDECK_QSTAT_CONFIG;
    for (int run = 1; run <= runs; ++run) {
        std::printf("run %d\n", run);
        {
            const ServerFleet fleet;
            print("Fragdeck", refresh(fleet));
        }
        // A fleet of its own, so no server still counts the last refresh's queries.
        const ServerFleet fleet;
        print("quakestat", quakestat(fleet, config));
    }
    return 0;
}
