#include "gui/MapChooserDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

#include "gui/MapTableModel.h"
#include "gui/WindowSize.h"

namespace fd::gui {

MapChooserDialog::MapChooserDialog(std::vector<MapEntry> maps,
                                   std::function<void(const MapEntry&)> chosen, QWidget* parent)
    : QDialog(parent),
      model_(new MapTableModel(std::move(maps), this)),
      shown_(new QSortFilterProxyModel(this)),
      filter_(new QLineEdit(this)),
      table_(new QTableView(this)),
      count_(new QLabel(this)),
      chosen_(std::move(chosen)) {
    setObjectName(QStringLiteral("MapChooser"));
    setWindowTitle(QStringLiteral("Choose map"));
    shown_->setSourceModel(model_);
    shown_->setFilterKeyColumn(-1);
    shown_->setFilterCaseSensitivity(Qt::CaseInsensitive);
    shown_->setSortCaseSensitivity(Qt::CaseInsensitive);

    filter_->setPlaceholderText(QStringLiteral("Type part of a name, title or source"));
    filter_->setClearButtonEnabled(true);
    table_->setModel(shown_);
    table_->setSortingEnabled(true);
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
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(filter_);
    layout->addWidget(table_);
    layout->addWidget(count_);
    layout->addWidget(buttons);
    ResizeWithinScreen(*this, QSize(640, 480));

    connect(filter_, &QLineEdit::textChanged, this, [this](const QString& text) {
        shown_->setFilterFixedString(text);
        if (!table_->selectionModel()->hasSelection() && shown_->rowCount() > 0) {
            table_->selectRow(0);
        }
        showCount();
    });
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { ok_->setEnabled(table_->selectionModel()->hasSelection()); });
    connect(table_, &QTableView::doubleClicked, this, &MapChooserDialog::chooseAt);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        const QModelIndexList rows = table_->selectionModel()->selectedRows();
        if (!rows.isEmpty()) {
            chooseAt(rows.first());
        }
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    if (shown_->rowCount() > 0) {
        table_->selectRow(0);
    }
    ok_->setEnabled(table_->selectionModel()->hasSelection());
    showCount();
    filter_->setFocus();
}

void MapChooserDialog::chooseAt(const QModelIndex& index) {
    if (!index.isValid()) {
        return;
    }
    chosen_(model_->map(shown_->mapToSource(index).row()));
    accept();
}

void MapChooserDialog::showCount() {
    const int all = model_->rowCount();
    if (all == 0) {
        count_->setText(QStringLiteral("No maps found in the game's folders."));
    } else {
        count_->setText(QStringLiteral("%1 of %2 maps").arg(shown_->rowCount()).arg(all));
    }
}

}  // namespace fd::gui
