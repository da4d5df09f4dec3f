#include <utility>

#include "gui/TerminationSignals.h"

namespace fd::gui {

// A windowed Windows program receives none of these signals: the end of the session reaches it
// as the session manager's commit request, which saves, and then as Qt's aboutToQuit, which
// main() connects to the same shut-down.
TerminationSignals::TerminationSignals(std::function<void()> onSignal)
    : onSignal_(std::move(onSignal)) {}

TerminationSignals::~TerminationSignals() = default;

void TerminationSignals::readSignal() {}

}  // namespace fd::gui
