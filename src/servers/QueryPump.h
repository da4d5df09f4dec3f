#pragma once

#include "core/services/Datagrams.h"
#include "servers/QueryScheduler.h"

namespace fd {

// One turn of the queries: the datagrams that have arrived go in, the queries due go out. A
// window calls it when a socket is readable and when its timer fires, then sets the timer to
// the scheduler's deadline. A flood of datagrams is read a bounded batch a turn, so the turn
// always ends.
void PumpQueries(Datagrams& datagrams, QueryScheduler& scheduler);

}  // namespace fd
