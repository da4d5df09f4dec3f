#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "core/services/Services.h"
#include "maps/MapCatalogue.h"

namespace fd {

// How long a read of the maps may take before the busy pointer shows: a shorter wait would
// only make the pointer flicker.
constexpr int kMapsBusyDelayMilliseconds = 200;

// The run's one catalogue, which Choose map, Random map and the listing of fragdeck-run share,
// so a pack is read once for all of them. It is read on the background-work service, one read
// at a time, so the window never waits for a pack.
class SharedCatalogue {
  public:
    using Done = std::function<void(std::vector<MapEntry>)>;

    // The maps of the folders, handed to done on the window's thread. The busy pointer shows
    // from kMapsBusyDelayMilliseconds on until then.
    void read(const Services& services, MapFolders folders, Done done);
    // The program is ending: a read under way stops at its next file, and no read hands over
    // what it found.
    void stop() { shared_->stopped = true; }

  private:
    struct Shared {
        std::mutex reading;
        std::atomic<bool> stopped{false};
        MapCatalogue catalogue{&stopped};
    };
    // Each read holds it too, so a read that runs on while the program ends never outlives it.
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};

}  // namespace fd
