/*
 * Connects two buttons of the main form to the dialogs they open, the map chooser and the command
 * line preview. Both dialogs delete themselves on closing, and the chooser is filled once the
 * shared catalogue delivers its maps.
 */
#include "gui/AddedWindows.h"

#include <QPointer>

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

AddedWindows::AddedWindows(Forms& forms, const Services& services, SharedCatalogue& maps,
                           View& view)
    : forms_(forms), services_(services), maps_(maps), view_(view) {
    // The handlers hold only a weak reference, so a click after this object is gone finds it
    // expired and leaves the dead pointer alone.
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
    // The dialog's callback captures the forms rather than this, so a choice does not depend on
    // this object still existing.
    Forms& forms = forms_;
    auto* dialog = new MapChooserDialog([&forms](const MapEntry& map) { ChooseMap(forms, map); },
                                        &view_.window("Fragdeck"));
    Open(dialog);
    // The player may close the window before its maps arrive.
    QPointer<MapChooserDialog> shown(dialog);
    maps_.read(services_, SelectedGameFolders(forms_, services_.files),
               [shown](std::vector<MapEntry> maps) {
                   if (shown) {
                       shown->showMaps(std::move(maps));
                   }
               });
}

void AddedWindows::showCommandLine() {
    Open(new CommandLineWindow(PreviewLaunch(forms_, services_.files), &view_.window("Fragdeck")));
}

}  // namespace fd::gui
