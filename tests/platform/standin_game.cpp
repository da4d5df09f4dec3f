// A stand-in for a game executable: records how it was started so that tests can check a
// launch with a real process. The record is written under a temporary name and renamed, so a
// reader sees all of it or nothing.
//
// Record layout: the argument count, one argument per line, the working directory, the
// script's path relative to the working directory (empty when none was found), then the
// script's bytes unchanged up to the end of the file.
#include <unistd.h>

#include <cstdio>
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

}  // namespace

int main(int argc, char** argv) {
    std::ostringstream record;
    record << argc << '\n';
    for (int i = 0; i < argc; ++i) {
        record << argv[i] << '\n';
    }
    record << workingDirectory() << '\n';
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
