/*
 * Refreshes the server list from one scripted master on a fake network and checks which stream
 * receives what. The master's address comes from a MASTERS.DEF file held in memory. Servers go to
 * the output stream and the master's trouble to the error stream, and the result is 0 even when
 * the master fails.
 */
#include "run/ServerCommands.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/FakeNetwork.h"
#include "support/MemoryFileSystem.h"

namespace fd::test {
namespace {

using std::chrono::milliseconds;

TEST(ServerCommands, AMastersTroubleIsToldOnStandardErrorAndItsServersOnOutput) {
    const NetAddress master = NetAddress::V4(198, 51, 100, 1, 27950);
    const std::string list = "\xFF\xFF\xFF\xFFgetserversExtResponse";
    // The length is given because the bytes hold a zero, where a C string would end. The port has
    // its high byte first: 0x6590 is 26000.
    const std::string server("\\\xC0\x00\x02\x07\x65\x90", 7);  // 192.0.2.7:26000
    struct Case {
        const char* what;
        std::string answer;  // nothing: the master is silent
        std::string told;
        std::string listed;
    };
    const std::vector<Case> cases = {
        {"a list", list + server + "\\EOT" + std::string(3, '\0'), "",
         "192.0.2.7:26000\t-\t-\t-\t-\t-\t-\t-\tno answer\n"},
        {"a list cut short", list + server.substr(0, 3),
         "0 servers, a list refused: a reply cut short", ""},
        {"no answer", "", "no answer", ""},
    };
    for (const Case& c : cases) {
        FakeNetwork network;
        FakeDatagrams datagrams(network);
        datagrams.open();
        network.listen(master, [&](const Datagram& query, const NetAddress&) {
            if (!c.answer.empty()) {
                network.post(master, query.from, c.answer, milliseconds(5));
            }
        });
        MemoryFileSystem files;
        files.addFile("C:\\Fragdeck\\MASTERS.DEF",
                      "dpmaster 198.51.100.1:27950 DarkPlaces-Quake\r\n");
        WorkAtOnce work;
        std::ostringstream out;
        std::ostringstream err;
        ServerRequest request;
        request.sources = kInternetSource;
        EXPECT_EQ(RefreshServers(request, files, "C:\\Fragdeck", datagrams, work, {out, err}, 1),
                  0);
        EXPECT_EQ(out.str(), c.listed) << c.what;
        EXPECT_EQ(err.str(), c.told.empty() ? "" : "Master 198.51.100.1:27950: " + c.told + "\n")
            << c.what;
    }
}

}  // namespace
}  // namespace fd::test
