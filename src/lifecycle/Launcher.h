#pragma once

#include <iostream>

#include "core/Forms.h"
#include "core/services/Services.h"
#include "lifecycle/UnattendedDialogs.h"
#include "maps/SharedCatalogue.h"

namespace fd {

// One run of the program: owns the eleven windows, holds the services, connects every
// handler to its control, and runs start-up and shut-down.
class Launcher {
  public:
    // Messages of a shut-down that nobody attends go to unattendedMessages.
    Launcher(Services services, const DefaultPaths& paths,
             std::ostream& unattendedMessages = std::cerr);
    Launcher(const Launcher&) = delete;
    Launcher& operator=(const Launcher&) = delete;

    Forms& forms() { return forms_; }
    Services& services() { return services_; }
    // The game's maps, for every window and listing that shows them.
    SharedCatalogue& maps() { return maps_; }

    // The main window's load event: start-up, then the splash or the main window, unless a
    // shut-down came first.
    void load();
    // Saves what the settings ask for, closes the windows and ends the process; runs once. A
    // shut-down before start-up has finished saves nothing: the state is only half loaded.
    void shutDown();
    // The same when a signal or the end of the desktop session asks: nobody may be there to
    // press OK, so its messages are written out instead of shown. Asked again while the
    // shut-down waits for a message's OK, it ends the program at once.
    void shutDownUnattended();
    bool shutDownStarted() const { return shutDown_; }
    // A session manager's save: what the end of the run would save, its messages written out,
    // and nothing else; the program goes on.
    void saveForSession();
    // The process ends under the program (its display is gone): what the end of the run would
    // save, touching no window.
    void saveAsTheProcessEnds();

  private:
    void connectHandlers();
    void startUp();
    // The Run button: a completed launch ends the program when the settings ask for it.
    void run();
    // The default configuration and the lists, when the settings in effect ask for them.
    void saveEndOfRun(Services& services);

    std::ostream& unattendedMessages_;
    UnattendedDialogs dialogs_;
    Services services_;
    Forms forms_;
    const SearchPlaces searchPlaces_;
    SharedCatalogue maps_;
    bool startedUp_ = false;
    bool shutDown_ = false;
};

}  // namespace fd
