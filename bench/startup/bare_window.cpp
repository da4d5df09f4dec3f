#include <QApplication>
#include <QWidget>

// The least a Qt 6 Widgets program does to show a window: the yardstick for start-up time.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(402, 364);
    window.show();
    return QApplication::exec();
}
