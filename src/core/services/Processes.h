#pragma once

#include <string>
#include <vector>

namespace fd {

enum class WindowState { Normal, Maximized };

struct StartResult {
    bool started = false;
    std::string error;  // why it could not be started, for the player
};

// Starting programs without waiting for them.
class Processes {
  public:
    virtual ~Processes() = default;
    // Starts the executable at its full path with the command line, which begins with the
    // executable's file name (blanks and all) followed by the arguments. The leading arguments
    // come right after the name, each one argument whatever it holds (a folder with blanks);
    // the rest of the command line is split at blanks. The program is not looked up anywhere
    // else and no shell is involved.
    virtual StartResult start(const std::string& executable,
                              const std::vector<std::string>& leadingArguments,
                              const std::string& commandLine, const std::string& workingDirectory,
                              WindowState state) = 0;
    StartResult start(const std::string& executable, const std::string& commandLine,
                      const std::string& workingDirectory, WindowState state) {
        return start(executable, {}, commandLine, workingDirectory, state);
    }
    // Starts this program again in the given working directory.
    virtual StartResult restartSelf(const std::string& workingDirectory) = 0;
};

}  // namespace fd
