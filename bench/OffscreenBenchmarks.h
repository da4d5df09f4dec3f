// The main() of the benchmarks of windows: Google Benchmark inside a Qt application.
#pragma once

#include <functional>

namespace fd {

// Runs the benchmarks the command line names in a QApplication on the offscreen platform (unless
// QT_QPA_PLATFORM names another), leaving out the platform's notes of what it cannot do, which
// would come between the figures. beforeQuit runs after the last figure, while the application
// is still there, for windows kept from one figure to the next.
int RunOffscreenBenchmarks(int argc, char* argv[], const std::function<void()>& beforeQuit = {});

}  // namespace fd
