/*
 * Runs Google Benchmark inside a QApplication and times single edits of a filter field. The
 * platform variable and the message handler are set before the application is built, because its
 * constructor loads the platform plug-in.
 */
#include "OffscreenBenchmarks.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>

namespace fd {

namespace {

// The handler that was in place before ours; messages that are not dropped go on to it.
QtMessageHandler qtMessages = nullptr;

void DropPlatformLimits(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (!text.startsWith(QStringLiteral("This plugin does not support"))) {
        qtMessages(type, context, text);
    }
}

}  // namespace

int RunOffscreenBenchmarks(int argc, char* argv[], const std::function<void()>& beforeQuit) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qtMessages = qInstallMessageHandler(DropPlatformLimits);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (beforeQuit) {
        beforeQuit();
    }
    benchmark::Shutdown();
    return 0;
}

void TimeKeystroke(benchmark::State& state, QLineEdit& filter, const QString& before,
                   const QString& after) {
    for (auto _ : state) {
        state.PauseTiming();
        filter.setText(before);
        // Handles the events of the reset while the clock stands, so none of them are counted with
        // the keystroke.
        QApplication::processEvents();
        state.ResumeTiming();
        filter.setText(after);
        QApplication::processEvents();
    }
}

}  // namespace fd
