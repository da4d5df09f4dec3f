#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "servers/ServerRow.h"

namespace fd {

// What the first query to a server sends, all in one go and counting as one query.
enum class Probe : uint8_t {
    QuakePair,         // getstatus and CCREQ_SERVER_INFO: DarkPlaces answers the one, NetQuake
                       // the other
    Quake2Status,      // status
    AllKinds,          // the pair and status: a server of unknown game
    DarkPlacesStatus,  // getstatus alone, to a server known to answer it
    NetQuakeInfo,      // CCREQ_SERVER_INFO alone, to a server known to answer only that
};

bool AsksDarkPlaces(Probe probe);
bool AsksNetQuake(Probe probe);
bool AsksQuake2(Probe probe);

// The probe for a server of that game, or of the kind it answered as before.
Probe ProbeFor(ServerGame game, ServerKind answeredAs);
// The narrower of two probes of one server: a source that knows the game beats one that does not.
Probe NarrowerProbe(Probe asked, Probe offered);

// The probe's datagrams; the challenge goes into getstatus.
std::vector<std::string> ProbeDatagrams(Probe probe, const std::string& challenge);

}  // namespace fd
