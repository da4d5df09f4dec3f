/*
 * Binds the event handlers of the windows in one call, handing each group the forms and, where it
 * needs them, the services or just the timers. The handlers keep references, so both arguments
 * must outlive the windows' use.
 */
#include "ui/WindowHandlers.h"

#include "ui/Browsing.h"
#include "ui/DeathmatchFlags.h"
#include "ui/DialogWindows.h"
#include "ui/FolderChooser.h"
#include "ui/GameSwitch.h"
#include "ui/MultiplayerPanel.h"
#include "ui/Splash.h"
#include "ui/TabSelection.h"
#include "ui/WarbandsOptions.h"

namespace fd {

void ConnectWindowHandlers(Forms& forms, Services& services) {
    ConnectTabStrip(forms.Fragdeck);
    ConnectGameMenu(forms);
    ConnectMultiplayerPanel(forms.Fragdeck);
    ConnectWarbandsOptions(forms.Fragdeck);
    ConnectDeathmatchFlags(forms);
    ConnectSmallDialogs(forms);
    ConnectSplash(forms, services.timers);
    ConnectBrowsing(forms, services);
    ConnectFolderChooser(forms, services);
}

}  // namespace fd
