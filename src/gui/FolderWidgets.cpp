/*
 * Shows a model's folders as an indented tree in a flat list, and its drives in a combo box.
 * FolderRows copies no entries: it reads the model at each call and stores only which row is the
 * open folder. FolderList::showEntries must therefore run after the list or text changes, to find
 * that row anew and scroll to it. Activating a row sets the model's text, while a click is only
 * passed on as a click.
 */
#include "gui/FolderWidgets.h"

#include <QComboBox>
#include <QStyle>
#include <algorithm>
#include <string>
#include <vector>

#include "gui/ControlWidgets.h"
#include "gui/QtText.h"

namespace fd::gui {

namespace {

// An entry's own name: what follows the folder that holds it, less the separator between.
// Only a root ends with the separator, so the first entry tells which one it is.
QString NameBelow(const std::string& entry, const std::string& holder, char separator) {
    if (entry.compare(0, holder.size(), holder) != 0) {
        return toQt(entry);
    }
    std::string name = entry.substr(holder.size());
    // Below "/usr", the entry "/usr/lib" leaves "/lib" and loses its first character; below "/",
    // the entry "/usr" leaves "usr", which is whole already. The holder must not be empty, as its
    // last character is read.
    if (!name.empty() && holder.back() != separator) {
        name.erase(0, 1);
    }
    return toQt(name);
}

}  // namespace

FolderRows::FolderRows(const ControlModel& control, QObject* parent)
    : QAbstractListModel(parent), control_(control) {}

int FolderRows::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) {
        return 0;
    }
    if (open_) {
        return static_cast<int>(control_.list().size());
    }
    // When the model's text is not among the entries, that text is the only row, or there is none
    // if it is empty.
    return control_.text().empty() ? 0 : 1;
}

QString FolderRows::text(size_t row) const {
    const std::vector<std::string>& entries = control_.list();
    if (!open_) {
        return toQt(control_.text());
    }
    if (row == 0) {
        return toQt(entries.front());
    }
    const size_t open = *open_;
    const char separator = entries.front().back();
    // Each row down to the open folder lies one level deeper, and all rows after it are its direct
    // subfolders. For "/", "/usr", "/usr/bin", "/usr/lib" with row 1 open, the depths are 0, 1, 2,
    // 2, and both last rows take their names below "/usr".
    const size_t depth = std::min(row, open + 1);
    return QString(static_cast<int>(depth * 2), QLatin1Char(' ')) +
           NameBelow(entries[row], entries[std::min(row - 1, open)], separator);
}

QVariant FolderRows::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return QVariant();
    }
    const auto row = static_cast<size_t>(index.row());
    if (role == Qt::DisplayRole) {
        return text(row);
    }
    if (role == Qt::DecorationRole) {
        return !open_ || row <= *open_ ? opened_ : closed_;
    }
    return QVariant();
}

int FolderRows::refresh() {
    beginResetModel();
    if (opened_.isNull()) {
        // The icons are fetched at the first refresh. The parent must be a widget, since its style
        // is used without a test.
        const QStyle* style = qobject_cast<QWidget*>(QObject::parent())->style();
        opened_ = style->standardIcon(QStyle::SP_DirOpenIcon);
        closed_ = style->standardIcon(QStyle::SP_DirClosedIcon);
    }
    const std::vector<std::string>& entries = control_.list();
    const auto at = std::find(entries.begin(), entries.end(), control_.text());
    // The row count and texts depend on the open row, so it changes only between the begin and end
    // of the reset.
    open_.reset();
    if (at != entries.end()) {
        open_ = static_cast<size_t>(at - entries.begin());
    }
    endResetModel();
    return open_ ? static_cast<int>(*open_) : -1;
}

FolderList::FolderList(ControlModel& c, QWidget* parent)
    : QListView(parent), rows_(new FolderRows(c, this)) {
    setModel(rows_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows of one height need no measuring one by one, however many there are.
    setUniformItemSizes(true);
    connect(this, &QListView::activated, this, [&c](const QModelIndex& index) {
        // The single row shown for a text outside the list may have no entry behind it.
        if (index.row() < c.listCount()) {
            c.setText(c.item(index.row()));
        }
    });
    connect(this, &QListView::clicked, this, [&c] { c.click(); });
}

void FolderList::showEntries() {
    const int open = rows_->refresh();
    if (open >= 0) {
        const QModelIndex current = rows_->index(open);
        setCurrentIndex(current);
        scrollTo(current);
    }
}

QWidget* CreateFolderList(ControlModel& c, QWidget* parent) {
    return new FolderList(c, parent);
}

QWidget* CreateDriveList(ControlModel& c, QWidget* parent) {
    auto* drives = new QComboBox(parent);
    drives->setEditable(false);
    QObject::connect(drives, &QComboBox::activated, drives, [&c, drives](int index) {
        // ShowList can put in an item that the model's list lacks, so the index is checked against
        // the model.
        if (index >= 0 && index < c.listCount()) {
            c.setText(c.item(index));
        }
        // The model may refuse a drive that cannot be read.
        ShowProperty(c, *drives, Property::Text);
    });
    return drives;
}

}  // namespace fd::gui
