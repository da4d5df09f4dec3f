#pragma once

#include <QDialog>
#include <QTimer>
#include <memory>
#include <vector>

#include "core/Forms.h"
#include "serverswindow/ServersWindowModel.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSocketNotifier;
class QSpinBox;
class QTableView;

namespace fd::gui {

class PlayersModel;
class RulesModel;
class ServerTableModel;

// The Servers window: the sources on the left, the filters above the list, the selected
// server's players and rules below it, and the commands. It draws what its model holds, hands
// it the player's input, and wakes it when a socket is readable or its timer comes; it never
// waits. Not modal: the main window stays usable beside it.
class ServersWindow : public QDialog {
  public:
    ServersWindow(ServersWindowModel& servers, MainForm& main);
    ~ServersWindow() override;

    // Shows the window over the main window, or brings it to the front when it is open.
    void openOver(QWidget& mainWindow);

  protected:
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    QWidget* buildSources();
    QWidget* buildFilters();
    QWidget* buildDetails();
    QWidget* buildCommands();
    void connectList();

    void wake();
    void armTimer();
    void watchSockets();
    // Replies come in bursts: the list is redrawn at most this often while they do.
    void updateSoon();
    // After a call that may have turned the queries: rows the list gave up leave the table at
    // once, the rest come with the next update.
    void followList();
    void updateNow();
    // The rows as the model shows them now, anew after a change of the filters or the source.
    void showRows(bool anew = false);
    void showSelection(bool scroll);
    void showDetails();
    void showState();
    void filtersEdited();
    void moveSelection(int rows);
    int pageRows() const;

    ServersWindowModel& servers_;
    ServerTableModel* rows_;
    PlayersModel* players_;
    RulesModel* rules_;
    QListWidget* sources_;
    QLabel* masters_;
    QLineEdit* text_;
    QCheckBox* hideEmpty_;
    QCheckBox* hideFull_;
    QCheckBox* thisGameOnly_;
    QCheckBox* mapInstalled_;
    QSpinBox* pingAtMost_;
    QTableView* table_;
    QProgressBar* progress_;
    QPushButton* stop_;
    QPushButton* refreshSelected_;
    QPushButton* favourite_;
    QPushButton* copyAddress_;
    QPushButton* join_;
    QTimer wakeTimer_;
    QTimer updateTimer_;
    std::vector<QSocketNotifier*> notifiers_;
    bool showing_ = false;  // the view is being set from the model: its signals are echoes
    bool placed_ = false;
};

}  // namespace fd::gui
