/*
 * Feeds arrived datagrams to the scheduler before asking what is due, so a reply can still change
 * what this turn sends.
 */
#include "servers/QueryPump.h"

namespace fd {

namespace {

constexpr int kDatagramsATurn = 256;

}  // namespace

void PumpQueries(Datagrams& datagrams, QueryScheduler& scheduler) {
    for (int i = 0; i < kDatagramsATurn; ++i) {
        std::optional<Datagram> datagram = datagrams.receive();
        if (!datagram) {
            break;
        }
        scheduler.received(*datagram);
    }
    // advance() is asked again after each batch, with a fresh time, until it has nothing due.
    for (;;) {
        const std::vector<Outgoing> due = scheduler.advance(datagrams.now());
        if (due.empty()) {
            return;
        }
        for (const Outgoing& outgoing : due) {
            const std::string problem = datagrams.send(outgoing.to, outgoing.bytes);
            if (!problem.empty()) {
                scheduler.sendFailed(outgoing, problem);
            }
        }
    }
}

}  // namespace fd
