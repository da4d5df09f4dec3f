#pragma once

#include <string>
#include <vector>

namespace fd::test {

// What fragdeck-run printed and how it ended.
struct RunResult {
    int status = -1;  // -1 when it had to be killed
    std::string out;
    std::string err;
};

// Runs the built fragdeck-run with the arguments, a HOME of its own (its data folder below it)
// and standard output and error kept apart; killed by its process id after the timeout.
RunResult RunFragdeckRun(const std::vector<std::string>& arguments, const std::string& home,
                         int timeoutSeconds = 30);

// The lines of a text, without their line feeds.
std::vector<std::string> LinesOf(const std::string& text);
// A line's fields between tabs.
std::vector<std::string> FieldsOf(const std::string& line);

}  // namespace fd::test
