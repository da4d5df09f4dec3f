#pragma once

#include <string>

namespace fd {

// How this program starts itself again.
struct OwnProgram {
    // What is executed: the program's file by its path, while that path still holds the file
    // this run came from; else the link, which reaches that file even once it was replaced.
    std::string program;
    // argv[0]: the file's name, or the name this run was started by.
    std::string name;
    // The path a message names: where the program's file is, or was.
    std::string path;
};

// `link` reaches the running program's file ("/proc/self/exe"); `startedAs` is the argv[0] this
// run was given.
OwnProgram OwnProgramBehind(const std::string& link, const std::string& startedAs);

// This run's own program.
OwnProgram ThisProgram();

}  // namespace fd
