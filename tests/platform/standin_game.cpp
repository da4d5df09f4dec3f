// A stand-in for a game executable: records how it was started so that tests can check a
// launch with a real process. The record is written under a temporary name and renamed, so a
// reader sees all of it or nothing.
//
// Record layout: the argument count, one argument per line, the working directory, the
// blocked and the ignored signals as /proc shows them (hexadecimal masks), the session id,
// the open descriptors above 2 separated by blanks, the script's path relative to the working
// directory (empty when none was found), then the script's bytes unchanged up to the end of
// the file.
#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

std::string workingDirectory() {
    char buffer[4096];
    return ::getcwd(buffer, sizeof buffer) != nullptr ? buffer : "";
}

bool readFile(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// The descriptors this process was started with beyond the standard three; read before the
// stand-in opens anything of its own.
std::string inheritedDescriptors() {
    std::string list;
    DIR* folder = ::opendir("/proc/self/fd");
    if (folder == nullptr) {
        return "unreadable";
    }
    while (const dirent* entry = ::readdir(folder)) {
        const int fd = std::atoi(entry->d_name);
        if (fd > 2 && fd != ::dirfd(folder)) {
            list += (list.empty() ? "" : " ") + std::to_string(fd);
        }
    }
    ::closedir(folder);
    return list;
}

// The value of a "Name:\tvalue" line of /proc/self/status.
std::string statusField(const std::string& status, const std::string& name) {
    std::istringstream lines(status);
    for (std::string line; std::getline(lines, line);) {
        if (line.compare(0, name.size() + 1, name + ":") == 0) {
            return line.substr(line.find_first_not_of(" \t", name.size() + 1));
        }
    }
    return "missing";
}

}  // namespace

int main(int argc, char** argv) {
    const std::string descriptors = inheritedDescriptors();
    std::ostringstream record;
    record << argc << '\n';
    for (int i = 0; i < argc; ++i) {
        record << argv[i] << '\n';
    }
    record << workingDirectory() << '\n';
    std::string status;
    readFile("/proc/self/status", status);
    record << statusField(status, "SigBlk") << '\n' << statusField(status, "SigIgn") << '\n';
    record << ::getsid(0) << '\n' << descriptors << '\n';
    std::string script;
    std::string scriptPath;
    for (const char* candidate : {"id1/FD.cfg", "baseq2/FD.cfg"}) {
        if (readFile(candidate, script)) {
            scriptPath = candidate;
            break;
        }
    }
    record << scriptPath << '\n' << script;

    const std::string partial = "standin-record.txt.part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << record.str();
        if (!out.flush()) {
            return 1;
        }
    }
    return std::rename(partial.c_str(), "standin-record.txt") == 0 ? 0 : 1;
}
