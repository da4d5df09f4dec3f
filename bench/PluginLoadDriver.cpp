// Writes plug-in files of one shape and loads them the way the program does, on the real file
// system, so that /usr/bin/time -v can tell the time and the memory a load takes:
//   plugin_load_driver write SHAPE MEGABYTES FILE
//   plugin_load_driver load FILE
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "PluginShapes.h"
#include "core/Forms.h"
#include "platform/posix/PosixFileSystem.h"
#include "plugins/PluginLifecycle.h"
#include "support/Doubles.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: plugin_load_driver write SHAPE MEGABYTES FILE\n"
                 "       plugin_load_driver load FILE\nshapes:\n");
    for (const fd::bench::PluginShape& shape : fd::bench::PluginShapes()) {
        std::fprintf(stderr, "  %-16s %s\n", shape.name, shape.what);
    }
    return 2;
}

int write(const std::string& shape, const char* megabytes, const std::string& path) {
    const std::string text =
        fd::bench::MakePluginShape(shape, std::strtoull(megabytes, nullptr, 10) << 20);
    if (text.empty()) {
        return usage();
    }
    std::ofstream(path, std::ios::binary) << text;
    return 0;
}

int load(const std::string& path) {
    fd::PosixFileSystem files;
    fd::test::TestServices doubles;
    fd::Services services{files,          doubles.processes, doubles.secrets,
                          doubles.random, doubles.dialogs,   doubles.timers,
                          doubles.quit,   doubles.pictures,  doubles.work};
    fd::Forms forms;
    const auto start = std::chrono::steady_clock::now();
    fd::LoadPluginFile(forms, services, path);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    const auto& messages = doubles.dialogs.messages;
    std::printf(
        "%.0f ms, %zu messages%s%s\n", took.count(), messages.size(),
        messages.empty() ? "" : ", last: ", messages.empty() ? "" : messages.back().c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::string(argv[1]) == "write") {
        return write(argv[2], argv[3], argv[4]);
    }
    if (argc == 3 && std::string(argv[1]) == "load") {
        return load(argv[2]);
    }
    return usage();
}
