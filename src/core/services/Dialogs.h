#pragma once

#include <optional>
#include <string>

namespace fd {

enum class FileDialogMode { Open, Save };

struct FileDialogRequest {
    FileDialogMode mode = FileDialogMode::Open;
    std::string title;
    std::string initialDirectory;
    std::string fileName;
    // Filter as the program writes it: "Quake maps (*.bsp)|*.bsp|".
    std::string filter;
    // Default extension as the program writes it: "*.bsp".
    std::string defaultExtension;
};

// A line the player types into a small window with OK and Cancel; it never holds a line break.
struct TextRequest {
    std::string prompt;   // "Password for Frag Fest:"
    bool masked = false;  // each character shown as a mask, for a password
};

// The interactive parts of the windowing toolkit.
class Dialogs {
  public:
    virtual ~Dialogs() = default;
    // A modal message box with the program's title and only an OK button.
    virtual void message(const std::string& text) = 0;
    // The chosen path, or nothing when the player cancelled.
    virtual std::optional<std::string> chooseFile(const FileDialogRequest& request) = 0;
    // The text typed, or nothing when the player cancelled. Where nobody can answer (a console,
    // a shut-down), a text asked counts as cancelled.
    virtual std::optional<std::string> askText(const TextRequest&) { return std::nullopt; }
    // The busy pointer; calls nest.
    virtual void beginBusy() = 0;
    virtual void endBusy() = 0;
};

// Shows the busy pointer for a scope.
class BusyPointer {
  public:
    explicit BusyPointer(Dialogs& dialogs) : dialogs_(dialogs) { dialogs_.beginBusy(); }
    ~BusyPointer() { dialogs_.endBusy(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

  private:
    Dialogs& dialogs_;
};

}  // namespace fd
