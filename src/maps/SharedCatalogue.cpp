/*
 * Runs a catalogue read in the background and shows the busy pointer only if it takes long. The
 * worker fills a shared vector; the completion step then takes the pointer away and hands the maps
 * over.
 */
#include "maps/SharedCatalogue.h"

#include <utility>

namespace fd {

namespace {

// What the delay and the end of a read tell each other, both on the window's thread.
struct Wait {
    bool over = false;
    bool busy = false;
};

}  // namespace

void SharedCatalogue::read(const Services& services, MapFolders folders, Done done) {
    Dialogs& dialogs = services.dialogs;
    const FileSystem& files = services.files;
    auto wait = std::make_shared<Wait>();
    auto maps = std::make_shared<std::vector<MapEntry>>();
    services.timers.runAfter(kMapsBusyDelayMilliseconds, [wait, &dialogs] {
        if (!wait->over) {
            wait->busy = true;
            dialogs.beginBusy();
        }
    });
    services.work.run(
        [shared = shared_, &files, folders = std::move(folders), maps] {
            // Taken in the worker, so a second read waits there and not on the window's thread.
            const std::lock_guard<std::mutex> oneAtATime(shared->reading);
            *maps = shared->catalogue.read(files, folders);
        },
        [shared = shared_, wait, &dialogs, maps, done = std::move(done)] {
            // Set first, so a delay that fires later starts no busy pointer that nobody would end.
            wait->over = true;
            if (wait->busy) {
                dialogs.endBusy();
            }
            if (!shared->stopped) {
                done(std::move(*maps));
            }
        });
}

}  // namespace fd
