#include "gui/FindServers.h"

#include <random>

#include "gui/ServersWindow.h"

namespace fd::gui {

namespace {

uint64_t Seed() {
    std::random_device device;
    return uint64_t{device()} << 32 | device();
}

}  // namespace

FindServers::FindServers(Forms& forms, Services& services, SharedCatalogue& maps,
                         Datagrams& datagrams, View& view)
    : forms_(forms), view_(view), model_(forms, services, maps, datagrams, Seed()) {
    std::weak_ptr<bool> alive = alive_;
    forms_.Fragdeck.control("M_FindServers").onClick([this, alive] {
        if (!alive.expired()) {
            open();
        }
    });
}

// A run that ends with the window open keeps its filters as closing it would.
FindServers::~FindServers() {
    model_.close();
}

void FindServers::open() {
    if (!window_) {
        window_ = std::make_unique<ServersWindow>(model_, forms_.Fragdeck);
    }
    window_->openOver(view_.window("Fragdeck"));
}

}  // namespace fd::gui
