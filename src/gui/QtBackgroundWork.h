#pragma once

#include <QThreadPool>

#include "core/services/BackgroundWork.h"

namespace fd::gui {

// Work on a pool of threads; done is queued back onto the window's event loop. Work still
// running when the pool ends is waited for, so it never outlives what it reads.
class QtBackgroundWork : public BackgroundWork {
  public:
    QtBackgroundWork();
    ~QtBackgroundWork() override;
    void run(std::function<void()> work, std::function<void()> done) override;

  private:
    QThreadPool pool_;
};

}  // namespace fd::gui
