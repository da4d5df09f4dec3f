/*
 * Turns what is known about a server into its first query: ProbeFor() picks a probe from the game
 * or an earlier answer, NarrowerProbe() settles between two picks, and ProbeDatagrams() encodes a
 * datagram for each protocol that the Asks functions find in the probe.
 */
#include "servers/QueryRequests.h"

#include "servers/DarkPlacesWire.h"
#include "servers/NetQuakeWire.h"
#include "servers/Quake2Wire.h"

namespace fd {

bool AsksDarkPlaces(Probe probe) {
    return probe == Probe::QuakePair || probe == Probe::AllKinds ||
           probe == Probe::DarkPlacesStatus;
}

bool AsksNetQuake(Probe probe) {
    return probe == Probe::QuakePair || probe == Probe::AllKinds || probe == Probe::NetQuakeInfo;
}

bool AsksQuake2(Probe probe) {
    return probe == Probe::Quake2Status || probe == Probe::AllKinds;
}

// An earlier answer outranks the game: a server that answered as NetQuake gets NetQuakeInfo even
// when the game given is Quake2.
Probe ProbeFor(ServerGame game, ServerKind answeredAs) {
    switch (answeredAs) {
        case ServerKind::DarkPlaces:
            return Probe::DarkPlacesStatus;
        case ServerKind::NetQuake:
            return Probe::NetQuakeInfo;
        case ServerKind::Quake2:
            return Probe::Quake2Status;
        case ServerKind::Unknown:
            break;
    }
    switch (game) {
        case ServerGame::Quake:
            return Probe::QuakePair;
        case ServerGame::Quake2:
            return Probe::Quake2Status;
        case ServerGame::Unknown:
            break;
    }
    return Probe::AllKinds;
}

// Only AllKinds gives way, so QuakePair stays QuakePair when DarkPlacesStatus is offered.
Probe NarrowerProbe(Probe asked, Probe offered) {
    return asked == Probe::AllKinds ? offered : asked;
}

// AllKinds gives three datagrams, in the order below; QuakePair gives the first two.
std::vector<std::string> ProbeDatagrams(Probe probe, const std::string& challenge) {
    std::vector<std::string> datagrams;
    if (AsksDarkPlaces(probe)) {
        datagrams.push_back(EncodeGetStatus(challenge).value_or(std::string()));
    }
    if (AsksNetQuake(probe)) {
        datagrams.push_back(EncodeServerInfoRequest());
    }
    if (AsksQuake2(probe)) {
        datagrams.push_back(EncodeQuake2Status());
    }
    return datagrams;
}

}  // namespace fd
