#include "store/DefaultSave.h"

#include <vector>

#include "store/ConfigurationFile.h"
#include "store/HistoryFiles.h"

namespace fd {

namespace {

// Holds back the messages of several saves and tells them as one, so six failed files make one
// box to answer, not six.
class GatheredMessages : public Dialogs {
  public:
    explicit GatheredMessages(Dialogs& target) : target_(target) {}

    void message(const std::string& text) override { lines_.push_back(text); }
    std::optional<std::string> chooseFile(const FileDialogRequest& request) override {
        return target_.chooseFile(request);
    }
    void beginBusy() override { target_.beginBusy(); }
    void endBusy() override { target_.endBusy(); }

    void tell() {
        if (lines_.empty()) {
            return;
        }
        std::string text = lines_.front();
        for (size_t i = 1; i < lines_.size(); ++i) {
            text += "\r\n" + lines_[i];
        }
        target_.message(text);
    }

  private:
    Dialogs& target_;
    std::vector<std::string> lines_;
};

}  // namespace

bool SaveDefaultAndLists(Forms& forms, Services& services, const std::string& folder) {
    GatheredMessages messages(services.dialogs);
    Services gathered{services.files,  services.processes, services.secrets,
                      services.random, messages,           services.timers,
                      services.quit,   services.pictures,  services.work};
    bool saved = true;
    // A load that waits for a message's OK has put back only part of its values: the old
    // default stays. The lists are whole; a load does not change them.
    if (forms.Fragdeck.loadsUnderWay == 0) {
        saved = static_cast<bool>(
            SaveConfiguration(forms, gathered, DefaultConfigurationPath(folder, services.files)));
    }
    saved = SaveHistoryLists(forms, gathered, folder) && saved;
    messages.tell();
    return saved;
}

}  // namespace fd
