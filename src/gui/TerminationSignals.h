#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace fd::gui {

// SIGTERM, SIGHUP and SIGINT handed to the event loop: the handler only writes a byte into a
// pipe, and the loop runs the action when it reads it, so the action may do anything the
// program does. One instance at a time; the signals' default handling returns when it goes.
class TerminationSignals : public QObject {
  public:
    explicit TerminationSignals(std::function<void()> onSignal);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // False when the pipe or a handler could not be set up; the signals then act as usual.
    bool active() const { return notifier_ != nullptr; }

  private:
    void readSignal();

    std::function<void()> onSignal_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace fd::gui
