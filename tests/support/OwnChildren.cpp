/*
 * Finds the direct children of this process by scanning /proc and comparing the parent id in each
 * stat line.
 */
#include "support/OwnChildren.h"

#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace fd::test {

std::vector<pid_t> ChildrenOfThisProcess() {
    std::vector<pid_t> children;
    DIR* proc = ::opendir("/proc");
    while (const dirent* entry = proc != nullptr ? ::readdir(proc) : nullptr) {
        std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
        std::string line;
        // Passes over entries without a stat line, such as a process that has just ended.
        if (!std::getline(stat, line) || line.rfind(')') == std::string::npos) {
            continue;
        }
        // The name in parentheses may itself hold spaces or ")", so reading starts after the last
        // one.
        std::istringstream fields(line.substr(line.rfind(')') + 1));
        char state = 0;
        pid_t parent = 0;
        if (fields >> state >> parent && parent == ::getpid()) {
            children.push_back(std::atoi(entry->d_name));
        }
    }
    if (proc != nullptr) {
        ::closedir(proc);
    }
    return children;
}

}  // namespace fd::test
