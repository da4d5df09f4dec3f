#include "gui/FolderWidgets.h"

#include <QComboBox>
#include <QListWidget>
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
    if (!name.empty() && holder.back() != separator) {
        name.erase(0, 1);
    }
    return toQt(name);
}

// The open folder and those above it show opened, its sub-folders closed, each indented by
// its depth.
void AddEntry(QListWidget& list, const QString& name, int depth, bool opened) {
    const QStyle::StandardPixmap icon = opened ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon;
    new QListWidgetItem(list.style()->standardIcon(icon),
                        QString(depth * 2, QLatin1Char(' ')) + name, &list);
}

}  // namespace

QWidget* CreateFolderList(ControlModel& c, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    QObject::connect(list, &QListWidget::itemActivated, list, [&c, list](QListWidgetItem* item) {
        const int row = list->row(item);
        if (row >= 0 && row < c.listCount()) {
            c.setText(c.item(row));
        }
    });
    QObject::connect(list, &QListWidget::itemClicked, list, [&c] { c.click(); });
    return list;
}

void ShowFolderEntries(const ControlModel& c, QListWidget& list) {
    list.clear();
    const std::vector<std::string>& entries = c.list();
    const auto openAt = std::find(entries.begin(), entries.end(), c.text());
    if (openAt == entries.end()) {
        if (!c.text().empty()) {
            AddEntry(list, toQt(c.text()), 0, true);
        }
        return;
    }
    const size_t open = static_cast<size_t>(openAt - entries.begin());
    const char separator = entries.front().back();
    AddEntry(list, toQt(entries.front()), 0, true);
    for (size_t i = 1; i < entries.size(); ++i) {
        const std::string& holder = entries[std::min(i - 1, open)];
        const int depth = static_cast<int>(std::min(i, open + 1));
        AddEntry(list, NameBelow(entries[i], holder, separator), depth, i <= open);
    }
    list.setCurrentRow(static_cast<int>(open));
}

QWidget* CreateDriveList(ControlModel& c, QWidget* parent) {
    auto* drives = new QComboBox(parent);
    drives->setEditable(false);
    QObject::connect(drives, &QComboBox::activated, drives, [&c, drives](int index) {
        if (index >= 0 && index < c.listCount()) {
            c.setText(c.item(index));
        }
        // The model may refuse a drive that cannot be read.
        ShowProperty(c, *drives, Property::Text);
    });
    return drives;
}

}  // namespace fd::gui
