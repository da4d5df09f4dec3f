#pragma once

#include <ostream>

#include "core/services/Dialogs.h"

namespace fd {

// The dialogs of a shut-down that nobody may be there to answer (a signal, the end of the
// desktop session): messages go to a stream, file dialogs count as cancelled, and there is no
// pointer to show busy.
class UnattendedDialogs : public Dialogs {
  public:
    explicit UnattendedDialogs(std::ostream& out) : out_(out) {}
    void message(const std::string& text) override;
    std::optional<std::string> chooseFile(const FileDialogRequest& request) override;
    void beginBusy() override {}
    void endBusy() override {}

  private:
    std::ostream& out_;
};

}  // namespace fd
