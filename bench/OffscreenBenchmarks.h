// The main() of the benchmarks of windows: Google Benchmark inside a Qt application.
#pragma once

#include <benchmark/benchmark.h>

#include <QString>
#include <functional>

class QLineEdit;

namespace fd {

// Runs the benchmarks the command line names in a QApplication on the offscreen platform (unless
// QT_QPA_PLATFORM names another), leaving out the platform's notes of what it cannot do, which
// would come between the figures. beforeQuit runs after the last figure, while the application
// is still there, for windows kept from one figure to the next.
int RunOffscreenBenchmarks(int argc, char* argv[], const std::function<void()>& beforeQuit = {});

// Times one keystroke in a filter: its text goes from before to after, until the events it
// brings (the list drawn again) are handled.
void TimeKeystroke(benchmark::State& state, QLineEdit& filter, const QString& before,
                   const QString& after);

}  // namespace fd
