/*
 * Checks whether a value stays one word once the game's command line is split at blanks, and words
 * each refusal through ConsoleWordRefusal.
 */
#include "core/CommandLineWord.h"

#include "core/ConsoleWord.h"

namespace fd {

namespace {

constexpr const char* kBlank = "a blank";

}  // namespace

std::string ModificationRefusal(std::string_view mod, bool quake2) {
    if (quake2) {
        return PlainConsoleWordRefusal(kModificationField, mod);
    }
    return mod.find(' ') == std::string_view::npos ? ""
                                                   : ConsoleWordRefusal(kModificationField, kBlank);
}

std::string CommandLineWordRefusal(std::string_view field, std::string_view value) {
    const size_t first = value.find_first_not_of(' ');
    const size_t last = value.find_last_not_of(' ');
    // Testing first before substr matters, as substr throws at npos; " ab " gives 1 and 2 and
    // leaves "ab".
    const bool oneWord = first != std::string_view::npos &&
                         value.substr(first, last - first + 1).find(' ') == std::string_view::npos;
    return oneWord ? "" : ConsoleWordRefusal(field, kBlank);
}

}  // namespace fd
