#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QTabWidget>

// What every launcher window pays for and nothing more: a main window with a menu bar of three
// menus and a tab widget of five tabs. The yardstick for start-up time.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    for (const char* menu : {"&File", "&Edit", "&Help"}) {
        window.menuBar()->addMenu(QString::fromLatin1(menu))->addAction(QStringLiteral("Item"));
    }
    auto* tabs = new QTabWidget;
    for (int i = 1; i <= 5; ++i) {
        tabs->addTab(new QLabel(QStringLiteral("Page %1").arg(i)), QStringLiteral("Tab %1").arg(i));
    }
    window.setCentralWidget(tabs);
    window.resize(401, 363);
    window.show();
    return QApplication::exec();
}
