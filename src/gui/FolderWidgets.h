#pragma once

#include <QAbstractListModel>
#include <QIcon>
#include <QListView>
#include <optional>

#include "core/ControlModel.h"

class QComboBox;
class QWidget;

namespace fd::gui {

// The folder list's rows drawn from its model on demand, so a folder of a hundred thousand
// folders shows at once: the model's text is the open folder and its list the entries, full
// paths of the folders from the root down to the open one, then of its sub-folders. Each row
// shows its own name indented by its depth; the open folder and those above it show opened.
class FolderRows : public QAbstractListModel {
  public:
    FolderRows(const ControlModel& control, QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Takes the model's entries anew; the row of the open folder, or -1.
    int refresh();

  private:
    QString text(size_t row) const;

    const ControlModel& control_;
    std::optional<size_t> open_;  // the open folder's row among the entries
    QIcon opened_;
    QIcon closed_;
};

// The folder list: opening a row (double click or Enter) makes its entry the model's text; a
// click clicks the control.
class FolderList : public QListView {
  public:
    FolderList(ControlModel& control, QWidget* parent);
    // Shows the model's entries with the open folder current.
    void showEntries();

  private:
    FolderRows* rows_;
};

QWidget* CreateFolderList(ControlModel& control, QWidget* parent);

// The drive list: the model's list is the drives, its text the chosen one; choosing a drive
// makes it the text.
QWidget* CreateDriveList(ControlModel& control, QWidget* parent);

}  // namespace fd::gui
