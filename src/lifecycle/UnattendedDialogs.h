#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "core/services/Dialogs.h"

namespace fd {

// Writes a message as standard error shows it: after the program's name, lines ended by LF.
void WriteMessage(std::ostream& out, const std::string& program, const std::string& text);

// The program's dialogs until nobody may be there to answer them: once a signal or the end of
// the desktop session starts the shut-down, or the shut-down has ended the event loop, messages
// go to a stream and file dialogs and texts asked count as cancelled, so no box can hold the
// program open.
class UnattendedDialogs : public Dialogs {
  public:
    // Each message written goes out behind the program's name: "fragdeck: ...".
    UnattendedDialogs(Dialogs& attended, std::ostream& out, std::string program = "fragdeck")
        : attended_(attended), out_(out), program_(std::move(program)) {}
    // From now on nobody answers. A message box that is up then goes to the stream too: its
    // answer no longer matters once the program is ending.
    void setUnattended();
    // The windows are gone from under the program (the display was lost): not even the busy
    // pointer may be shown any more.
    void setWindowless();
    bool unattended() const { return unattended_; }
    // Whether a message box is up and waits for its OK.
    bool showing() const { return showing_.has_value(); }

    void message(const std::string& text) override;
    std::optional<std::string> chooseFile(const FileDialogRequest& request) override;
    std::optional<std::string> askText(const TextRequest& request) override;
    void beginBusy() override;
    void endBusy() override;

  private:
    Dialogs& attended_;
    std::ostream& out_;
    std::string program_;
    bool unattended_ = false;
    bool windowless_ = false;
    std::optional<std::string> showing_;
};

// Messages written to a stream, never shown, with the busy pointer of the dialogs given: for
// work that nobody attends while the program goes on (a session manager's save).
class WrittenDialogs : public Dialogs {
  public:
    WrittenDialogs(Dialogs& busy, std::ostream& out) : busy_(busy), out_(out) {}

    void message(const std::string& text) override { WriteMessage(out_, "fragdeck", text); }
    std::optional<std::string> chooseFile(const FileDialogRequest&) override {
        return std::nullopt;
    }
    void beginBusy() override { busy_.beginBusy(); }
    void endBusy() override { busy_.endBusy(); }

  private:
    Dialogs& busy_;
    std::ostream& out_;
};

}  // namespace fd
