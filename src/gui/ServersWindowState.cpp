// The Servers window following its model: waking it on sockets and a timer, and drawing what
// it holds.
#include <QCheckBox>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSocketNotifier>
#include <QSpinBox>
#include <QStringList>
#include <QTableView>

#include "gui/QtText.h"
#include "gui/ServerDetailsModels.h"
#include "gui/ServerTableModel.h"
#include "gui/ServersWindow.h"
#include "gui/WindowSize.h"
#include "serverswindow/ServerColumns.h"

namespace fd::gui {

void ServersWindow::openOver(QWidget& mainWindow) {
    // When the window is open already, the model is not opened a second time and the filters are
    // left as they stand.
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    // Only the first opening places the window; later ones leave it where it was.
    if (!placed_) {
        placed_ = true;
        PlaceOver(*this, mainWindow);
    }
    show();
    raise();
    activateWindow();
    servers_.open();
    watchSockets();
    // Setting these widgets fires their signals. Without the flag, a changed text would send
    // filtersEdited() off at once, and it would hand the model the new text together with check
    // boxes not yet set.
    showing_ = true;
    const ServerFilters& filters = servers_.filters();
    text_->setText(toQt(filters.text));
    hideEmpty_->setChecked(filters.hideEmpty);
    hideFull_->setChecked(filters.hideFull);
    thisGameOnly_->setChecked(filters.thisGameOnly);
    mapInstalled_->setChecked(filters.mapInstalled);
    pingAtMost_->setValue(filters.pingAtMost);
    sources_->setCurrentRow(static_cast<int>(servers_.source()));
    showing_ = false;
    armTimer();
    showRows(true);
    showDetails();
    showState();
    text_->setFocus();
}

void ServersWindow::done(int result) {
    servers_.close();
    wakeTimer_.stop();
    updateTimer_.stop();
    // Switched off but kept: watchSockets() turns the same notifiers on at the next opening.
    for (QSocketNotifier* notifier : notifiers_) {
        notifier->setEnabled(false);
    }
    QDialog::done(result);
}

void ServersWindow::watchSockets() {
    // The notifiers are made once, at the first opening that finds descriptors, so the descriptors
    // have to stay the same from one opening to the next.
    if (notifiers_.empty()) {
        for (const intptr_t descriptor : servers_.descriptors()) {
            auto* notifier =
                new QSocketNotifier(static_cast<qintptr>(descriptor), QSocketNotifier::Read, this);
            connect(notifier, &QSocketNotifier::activated, this, &ServersWindow::wake);
            notifiers_.push_back(notifier);
        }
    }
    for (QSocketNotifier* notifier : notifiers_) {
        notifier->setEnabled(true);
    }
}

void ServersWindow::wake() {
    // A readable socket and a timer that ran out both lead here; pump() is not told which it was.
    servers_.pump();
    armTimer();
    followList();
}

void ServersWindow::armTimer() {
    const std::optional<NetTime> at = servers_.wakeAt();
    if (!at) {
        wakeTimer_.stop();
        return;
    }
    // Rounded up, so the timer does not fire before its moment: 2.3 ms become 3, where 2 would
    // wake the model too early. A moment 5 ms past gives -5, which becomes 0 and fires as soon as
    // events are handled again.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*at - servers_.now());
    wakeTimer_.start(static_cast<int>(std::max<int64_t>(0, wait.count())));
}

void ServersWindow::updateSoon() {
    // A running timer is not restarted: replies at 0, 40 and 90 ms are all drawn at about 100.
    if (!updateTimer_.isActive()) {
        updateTimer_.start();
    }
}

void ServersWindow::followList() {
    // The table still holds ids of rows the list has given up, and a repaint would look them up,
    // so this cannot wait for the timer.
    if (servers_.rowsRemoved()) {
        updateNow();
    } else {
        updateSoon();
    }
}

void ServersWindow::updateNow() {
    // This call does the work of an update still pending.
    updateTimer_.stop();
    const ServersWindowModel::Changes changes = servers_.update();
    // showRows() sets the selection too, so the selection is drawn by itself only when the rows
    // stayed.
    if (changes.rows) {
        showRows();
    } else if (changes.selection) {
        showSelection(false);
    }
    if (changes) {
        showDetails();
    }
    showState();
}

void ServersWindow::showRows(bool anew) {
    // The old value is put back at the end instead of false: showRows() calls showSelection(), and
    // openOver() may hold the flag as well, so an inner call must not end the outer one's silence.
    const bool echo = showing_;
    showing_ = true;
    QScrollBar* scroll = table_->verticalScrollBar();
    const int at = scroll->value();
    if (anew) {
        rows_->showAnew();
    } else {
        rows_->reload();
    }
    // A reset or moved rows can shift the view; the bar cuts the old position to its new range.
    scroll->setValue(at);
    const SortOrder order = servers_.order();
    if (const std::optional<ServerColumn> column = ColumnOfSort(order.column)) {
        table_->horizontalHeader()->setSortIndicator(
            static_cast<int>(*column), order.descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    }
    showSelection(false);
    showing_ = echo;
}

void ServersWindow::showSelection(bool scroll) {
    const bool echo = showing_;
    showing_ = true;
    QItemSelectionModel* selection = table_->selectionModel();
    const std::optional<RowId> selected = servers_.selected();
    const int row = selected ? rows_->rowOf(*selected) : -1;
    // A selected server that the filters hide has no table row, so only the view's selection is
    // cleared and the model is not told.
    if (row < 0) {
        selection->clear();
    } else {
        const QModelIndex index = rows_->index(row, static_cast<int>(ServerColumn::Name));
        selection->setCurrentIndex(index,
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // Updates pass false, so the list does not jump under the player as replies come in.
        if (scroll) {
            table_->scrollTo(index);
        }
    }
    showing_ = echo;
}

void ServersWindow::showDetails() {
    const std::optional<RowId> selected = servers_.selected();
    if (!selected) {
        players_->show({});
        rules_->show({});
        return;
    }
    const ServerRow& row = servers_.list().row(*selected);
    players_->show(row.playerList);
    rules_->show(row.rules);
}

void ServersWindow::showState() {
    const bool refreshing = servers_.refreshing();
    const SearchProgress progress = servers_.progress();
    progress_->setVisible(refreshing);
    // A bar whose range is 0 to 0 shows a busy animation, so the maximum is at least 1. The value
    // is held to the number asked.
    progress_->setMaximum(static_cast<int>(std::max<size_t>(progress.asked, 1)));
    progress_->setValue(static_cast<int>(std::min(progress.answered, progress.asked)));
    stop_->setVisible(refreshing);
    const bool selected = servers_.selected().has_value();
    refreshSelected_->setEnabled(selected);
    copyAddress_->setEnabled(selected);
    favourite_->setEnabled(selected);
    favourite_->setText(servers_.selectedIsFavourite() ? QStringLiteral("Remove from fa&vourites")
                                                       : QStringLiteral("Add to fa&vourites"));
    join_->setEnabled(servers_.canJoin());
    const bool internet = servers_.source() == SourceItem::Internet;
    QStringList masters;
    for (const std::string& line : servers_.mastersState()) {
        masters << toQt(line);
    }
    masters_->setText(masters.join(QLatin1Char('\n')));
    masters_->setVisible(internet && !masters.isEmpty());
}

void ServersWindow::filtersEdited() {
    // openOver() is filling the widgets from the model, so there is nothing to hand back.
    if (showing_) {
        return;
    }
    ServerFilters filters;
    filters.text = fromQt(text_->text());
    filters.hideEmpty = hideEmpty_->isChecked();
    filters.hideFull = hideFull_->isChecked();
    filters.thisGameOnly = thisGameOnly_->isChecked();
    filters.mapInstalled = mapInstalled_->isChecked();
    filters.pingAtMost = pingAtMost_->value();
    servers_.setFilters(filters);
    armTimer();
    showRows(true);
    // showRows() has selected the row without scrolling; this brings it into view, as the new
    // filter may have moved it far.
    showSelection(true);
    showDetails();
    showState();
    followList();
}

int ServersWindow::pageRows() const {
    const int rowHeight = std::max(1, table_->verticalHeader()->defaultSectionSize());
    // A page is one row short of what fits, so a row stays in sight as a landmark: a height of 400
    // with rows of 22 holds 18 and moves 17. It is at least 1, so the page keys still move in a
    // very low window.
    return std::max(1, table_->viewport()->height() / rowHeight - 1);
}

void ServersWindow::moveSelection(int rows) {
    servers_.moveSelection(rows);
    armTimer();
    showSelection(true);
    showDetails();
    showState();
    followList();
}

// The arrows and page keys move the list's selection while the text box has the focus, so the
// player filters and picks without leaving it.
bool ServersWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == text_ && event->type() == QEvent::KeyPress) {
        // Returning true keeps the key from the text box; other keys go on to it as usual.
        switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Up:
                moveSelection(-1);
                return true;
            case Qt::Key_Down:
                moveSelection(1);
                return true;
            case Qt::Key_PageUp:
                moveSelection(-pageRows());
                return true;
            case Qt::Key_PageDown:
                moveSelection(pageRows());
                return true;
            default:
                break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The settings or the game may have changed while another window was in front.
void ServersWindow::changeEvent(QEvent* event) {
    // The event comes on losing the front as well as on gaining it; only gaining it asks for an
    // update.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        updateSoon();
    }
    QDialog::changeEvent(event);
}

}  // namespace fd::gui
