/*
 * Carries out the two server commands and prints their results. A refresh gathers masters, LAN
 * ports, favourites and recent servers into a plan, lets ServerSearch run it to its end and prints
 * the rows that pass a filter. A query makes no plan: it gives the addresses straight to a
 * scheduler, pumps the sockets until that is finished and prints the replies. Results go to
 * console.out, messages and progress to console.err, so the output can be piped without them.
 */
#include "run/ServerCommands.h"

#include <cstdint>

#include "core/TextHelpers.h"
#include "run/ServerLines.h"
#include "servers/Favourites.h"
#include "servers/HostPort.h"
#include "servers/QueryPump.h"
#include "servers/ServerFiles.h"
#include "servers/ServerFilter.h"
#include "servers/ServerSearch.h"

namespace fd {

namespace {

constexpr const char* kServerHistoryFile = "SERVLIST.DEF";

SearchPlan planFromFiles(const FileSystem& files, const std::string& basedir,
                         const ServerConsole& console) {
    SearchPlan plan;
    // Without a base folder no file is read: the default lists are used, and favourites and recent
    // servers are left as the plan was made.
    if (basedir.empty()) {
        plan.masters = DefaultMasters();
        plan.lanPorts = DefaultLanPorts();
        return plan;
    }
    auto tell = [&console](const std::string& message) {
        if (!message.empty()) {
            console.err << message << '\n';
        }
    };
    ServerFileReading<MasterEntry> masters = ReadMastersFile(files, basedir);
    tell(masters.message);
    plan.masters = std::move(masters.entries);
    ServerFileReading<LanPort> lan = ReadLanFile(files, basedir);
    tell(lan.message);
    plan.lanPorts = std::move(lan.entries);
    const Favourites favourites = Favourites::Read(files, basedir);
    tell(favourites.message());
    plan.favourites = favourites.entries();
    const std::string history = JoinPath(basedir, kServerHistoryFile, files.separator());
    // A history that cannot be read counts as an empty one, with no message, and blank lines are
    // skipped.
    for (const std::string& line : files.readLines(history).value_or(std::vector<std::string>())) {
        const std::string entry = TrimBlanks(line);
        if (!entry.empty()) {
            plan.recent.push_back(entry);
        }
    }
    return plan;
}

// "Asked 120, answered 97", rewritten in place.
void showProgress(const ServerConsole& console, const RefreshProgress& progress) {
    console.err << "\rAsked " << progress.asked << ", answered " << progress.answered << "\x1b[K"
                << std::flush;
}

void runToEnd(Datagrams& datagrams, QueryScheduler& scheduler) {
    for (;;) {
        // Pumping comes before the check, so what arrived during a wait is handled before the loop
        // decides to end.
        PumpQueries(datagrams, scheduler);
        if (scheduler.finished()) {
            return;
        }
        // With no deadline the wait is given the current time, so it has no later moment to wait
        // for.
        datagrams.wait(scheduler.deadline().value_or(datagrams.now()));
    }
}

}  // namespace

int RefreshServers(const ServerRequest& request, const FileSystem& files,
                   const std::string& basedir, Datagrams& datagrams, BackgroundWork& work,
                   const ServerConsole& console, uint64_t seed) {
    const SearchPlan plan = planFromFiles(files, basedir, console);
    ServerSearch search(datagrams, work, seed);
    search.refresh(plan, request.sources, request.game);
    if (console.progress) {
        // SIZE_MAX matches no real count, so the first turn prints a line. The lambda keeps its
        // own copy between turns and is mutable to update it; later turns print when a count has
        // changed.
        RefreshProgress shown{SIZE_MAX, SIZE_MAX};
        search.setAfterTurn([&console, &search, shown]() mutable {
            const RefreshProgress now = search.scheduler().progress();
            if (now.asked != shown.asked || now.answered != shown.answered) {
                showProgress(console, now);
                shown = now;
            }
        });
    }
    search.runToEnd();
    // Clears the progress line, so what follows starts on an empty one.
    if (console.progress) {
        console.err << "\r\x1b[K" << std::flush;
    }
    // A master whose list was refused told nothing a server row shows: it is trouble too.
    for (const MasterStatus& master : search.scheduler().masters()) {
        if (master.state != MasterState::Answered || master.refusal != Refusal::None) {
            console.err << "Master " << MasterStatusText(master) << '\n';
        }
    }
    ServerFilter filter;
    filter.sources = request.sources;
    filter.game = request.game;
    const ServerList& list = search.list();
    for (RowId row : ShownRows(list, filter, SortOrder{}, MapInstalledCheck())) {
        console.out << ServerLine(list.row(row)) << '\n';
    }
    return 0;
}

int QueryServers(const ServerRequest& request, Datagrams& datagrams, const ServerConsole& console,
                 uint64_t seed) {
    ServerList list(datagrams.interfaces().addresses);
    QueryScheduler scheduler(list, seed, datagrams.hasIPv6());
    // One group of rows for each address given, so the replies come out in the order asked.
    std::vector<std::vector<RowId>> asked;
    for (const std::string& text : request.addresses) {
        // Read first with port 0, then with kQuakePort. Text accepted the first time is asked at
        // its one port; text accepted only the second time is asked at both games' ports, which
        // makes two rows.
        std::optional<HostPort> address = ParseHostPort(text, 0);
        std::vector<uint16_t> ports;
        if (address) {
            ports.push_back(address->port);
        } else if ((address = ParseHostPort(text, kQuakePort))) {
            ports = {kQuakePort, kQuake2Port};
        }
        const Resolved resolved =
            address ? datagrams.resolve(address->host, 0) : Resolved{{}, "not an address"};
        // Added before the failure check, so an address that did not resolve keeps an empty group,
        // which prints nothing below.
        asked.emplace_back();
        if (resolved.addresses.empty()) {
            console.err << text << ": " << resolved.error << '\n';
            continue;
        }
        for (uint16_t port : ports) {
            const RowId row =
                scheduler.askServer(WithPort(resolved.addresses.front(), port),
                                    static_cast<ServerSource>(0), ServerGame::Unknown, text);
            scheduler.askDetails(row);
            asked.back().push_back(row);
        }
    }
    runToEnd(datagrams, scheduler);
    bool anyAnswered = false;
    bool first = true;
    for (const std::vector<RowId>& rows : asked) {
        std::vector<RowId> shown;
        for (RowId row : rows) {
            if (list.row(row).state == ServerState::Answered) {
                shown.push_back(row);
            }
        }
        anyAnswered = anyAnswered || !shown.empty();
        // With no answer the first row stands for the address: a host silent at both ports prints
        // one block, not two. If both ports answer, both are printed.
        if (shown.empty() && !rows.empty()) {
            shown.push_back(rows.front());
        }
        for (RowId row : shown) {
            // The empty line goes between blocks, not before the first.
            console.out << (first ? "" : "\n");
            first = false;
            for (const std::string& line : ServerReplyLines(list.row(row))) {
                console.out << line << '\n';
            }
        }
    }
    // One answer is enough for 0; 1 means that none of the servers replied.
    return anyAnswered ? 0 : 1;
}

}  // namespace fd
