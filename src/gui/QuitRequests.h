#pragma once

#include <QObject>
#include <functional>

namespace fd::gui {

// Qt's own request to quit, which is how the session manager's Die reaches the program: Qt
// sends the application a Quit event. The action runs instead of Qt's closing of every window,
// which a window that waits for a dialog would refuse.
class QuitRequests : public QObject {
  public:
    // Watches the application from now until it goes.
    explicit QuitRequests(std::function<void()> onQuit);

    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<void()> onQuit_;
};

}  // namespace fd::gui
