/*
 * Lets the player pick a map: text typed in the filter goes to the table model, the first row left
 * is selected and the count line is rewritten. The dialog starts with no maps and works before
 * they arrive; showMaps fills the table later under whatever filter has been typed by then. Every
 * way of choosing ends in chooseAt, which calls the callback and then closes the dialog as
 * accepted, while Cancel closes it without the callback.
 */
#include "gui/MapChooserDialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "gui/MapTableModel.h"
#include "gui/WindowSize.h"

namespace fd::gui {

namespace {

// The keys that move through the list; the filter has no use for them.
bool MovesInList(const QKeyEvent& key) {
    // Left, Right, Home and End are left out, as they move the cursor within the filter's text.
    switch (key.key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            return true;
        default:
            return false;
    }
}

}  // namespace

MapChooserDialog::MapChooserDialog(std::function<void(const MapEntry&)> chosen, QWidget* parent)
    : QDialog(parent),
      model_(new MapTableModel(this)),
      filter_(new QLineEdit(this)),
      table_(new QTableView(this)),
      count_(new QLabel(this)),
      chosen_(std::move(chosen)) {
    setObjectName(QStringLiteral("MapChooser"));
    setWindowTitle(QStringLiteral("Choose map"));

    filter_->setPlaceholderText(QStringLiteral("Type part of a name, title or source"));
    filter_->setClearButtonEnabled(true);
    filter_->installEventFilter(this);
    table_->setModel(model_);
    table_->setSortingEnabled(true);
    // Turning sorting on sorts at once by whatever the header's indicator shows, so the starting
    // order is set here; the model keeps it for maps that arrive later.
    table_->sortByColumn(MapTableModel::Name, Qt::AscendingOrder);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setAlternatingRowColors(true);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->horizontalHeader()->setSectionResizeMode(MapTableModel::Title, QHeaderView::Stretch);
    table_->horizontalHeader()->setSectionResizeMode(MapTableModel::Name,
                                                     QHeaderView::ResizeToContents);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    // Enter typed in the filter presses the default button, so it chooses the selected row without
    // leaving the filter.
    ok_->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(filter_);
    layout->addWidget(table_);
    layout->addWidget(count_);
    layout->addWidget(buttons);
    ResizeWithinScreen(*this, QSize(640, 480));

    connect(filter_, &QLineEdit::textChanged, this, &MapChooserDialog::filterBy);
    // setModel gives the table a new selection model, so this connection has to come after it.
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { ok_->setEnabled(table_->selectionModel()->hasSelection()); });
    connect(table_, &QTableView::doubleClicked, this, &MapChooserDialog::chooseAt);
    connect(buttons, &QDialogButtonBox::accepted, this, &MapChooserDialog::chooseSelected);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The connection above reports only changes, so the state before the first selection is set by
    // hand.
    ok_->setEnabled(false);
    showCount();
    filter_->setFocus();
}

// read_ has to be set before showCount, or the line would go on saying that the maps are being
// read.
void MapChooserDialog::showMaps(std::vector<MapEntry> maps) {
    model_->setMaps(std::move(maps));
    read_ = true;
    selectFirst();
    showCount();
}

bool MapChooserDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == filter_ && event->type() == QEvent::KeyPress &&
        MovesInList(static_cast<QKeyEvent&>(*event))) {
        // Sent straight to the table, the key moves its current row while the focus stays in the
        // filter; returning true keeps the line edit from handling it too.
        QCoreApplication::sendEvent(table_, event);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void MapChooserDialog::filterBy(const QString& text) {
    model_->setFilter(text);
    selectFirst();
    showCount();
}

// A model reset drops the selection, so this runs after each one, and Enter then takes the first
// match.
void MapChooserDialog::selectFirst() {
    if (model_->rowCount() == 0) {
        table_->selectionModel()->clear();
        return;
    }
    // Sets the current row as well as the selection, because the arrow keys move on from the
    // current row.
    table_->selectionModel()->setCurrentIndex(
        model_->index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    table_->scrollToTop();
}

void MapChooserDialog::chooseSelected() {
    const QModelIndexList rows = table_->selectionModel()->selectedRows();
    // With nothing selected the dialog stays open and the callback is not called.
    if (!rows.isEmpty()) {
        chooseAt(rows.first());
    }
}

void MapChooserDialog::chooseAt(const QModelIndex& index) {
    if (!index.isValid()) {
        return;
    }
    chosen_(model_->map(index.row()));
    accept();
}

void MapChooserDialog::showCount() {
    // An empty table alone can't tell maps still to come from a search that found none; read_
    // does.
    if (!read_) {
        count_->setText(QStringLiteral("Reading the game's maps..."));
    } else if (model_->mapCount() == 0) {
        count_->setText(QStringLiteral("No maps found in the game's folders."));
    } else {
        count_->setText(
            QStringLiteral("%1 of %2 maps").arg(model_->rowCount()).arg(model_->mapCount()));
    }
}

}  // namespace fd::gui
