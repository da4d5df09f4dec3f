#pragma once

#include <memory>

#include "core/Forms.h"
#include "core/services/Datagrams.h"
#include "core/services/Services.h"
#include "gui/View.h"
#include "serverswindow/ServersWindowModel.h"

namespace fd::gui {

class ServersWindow;

// Game > Find servers...: the program's one Servers window, made when first asked for and
// kept, with its list, for the rest of the run. The forms, services, catalogue, datagrams and
// view must outlive it.
class FindServers {
  public:
    FindServers(Forms& forms, Services& services, SharedCatalogue& maps, Datagrams& datagrams,
                View& view);
    ~FindServers();
    FindServers(const FindServers&) = delete;
    FindServers& operator=(const FindServers&) = delete;

    void open();
    // The window and its model, once opened.
    ServersWindow* window() const { return window_.get(); }
    ServersWindowModel& model() { return model_; }

  private:
    Forms& forms_;
    View& view_;
    ServersWindowModel model_;
    std::unique_ptr<ServersWindow> window_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace fd::gui
