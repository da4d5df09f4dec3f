#include "OffscreenBenchmarks.h"

#include <benchmark/benchmark.h>

#include <QApplication>

namespace fd {

namespace {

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

}  // namespace fd
