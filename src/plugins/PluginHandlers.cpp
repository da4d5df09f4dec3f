/*
 * Connects clicks on the main, About and flag windows to the operations that carry them out; the
 * handlers keep no state beyond what they capture.
 */
#include "plugins/PluginHandlers.h"

#include <string>

#include "plugins/PluginControls.h"
#include "plugins/PluginLifecycle.h"

namespace fd {

void ConnectPluginHandlers(Forms& forms, Services& services) {
    MainForm& main = forms.Fragdeck;
    // The by-value capture gives the handler its own Services object, and mutable is needed
    // because ChoosePlugin takes it by non-const reference.
    main.control("LoadPlug").onClick([&forms, services]() mutable {
        ChoosePlugin(forms, services);
    });
    main.control("unloadplugin").onClick([&forms] { UnloadPlugin(forms); });
    main.control("b_aboutplug").onClick([&forms] { ShowPluginAbout(forms); });
    forms.Aboutplug.control("unloadplugin").onClick([&forms] { ClosePluginAbout(forms); });
    for (int number = 1; number <= kPoolOptions; ++number) {
        // The number is copied, since the loop variable is gone by the time a click arrives.
        main.control("Option" + std::to_string(number)).onClick([&forms, number] {
            ApplyOptionLink(forms, number);
        });
    }
    for (int number : {1, 2}) {
        main.control("Com_fw" + std::to_string(number)).onClick([&forms, number] {
            OpenFlagWindow(forms, number);
        });
        forms.flagWindow(number).control("ok").onClick(
            [&forms, number] { CloseFlagWindow(forms, number); });
    }
}

}  // namespace fd
