#include "gui/AddedWindows.h"

#include "gui/CommandLineWindow.h"
#include "gui/MapChooserDialog.h"
#include "launch/LaunchPreview.h"
#include "maps/SelectedGameMaps.h"

namespace fd::gui {

namespace {

void Open(QDialog* dialog) {
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

}  // namespace

AddedWindows::AddedWindows(Forms& forms, const FileSystem& files, View& view)
    : forms_(forms), files_(files), view_(view) {
    std::weak_ptr<bool> alive = alive_;
    forms_.Fragdeck.control("M_ChooseMap").onClick([this, alive] {
        if (!alive.expired()) {
            chooseMap();
        }
    });
    forms_.Fragdeck.control("M_ShowCommandLine").onClick([this, alive] {
        if (!alive.expired()) {
            showCommandLine();
        }
    });
}

void AddedWindows::chooseMap() {
    Forms& forms = forms_;
    Open(new MapChooserDialog(
        SelectedGameMaps(forms_, files_, catalogue_),
        [&forms](const MapEntry& map) { ChooseMap(forms, map); }, &view_.window("Fragdeck")));
}

void AddedWindows::showCommandLine() {
    Open(new CommandLineWindow(PreviewLaunch(forms_, files_), &view_.window("Fragdeck")));
}

}  // namespace fd::gui
