#include "launch/CommandLineCut.h"

#include "launch/RunGame.h"

namespace fd {

namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the UTF-8 character a lead byte starts; 0 for a byte that starts none.
size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

}  // namespace

std::string CutCommandLine(const std::string& line) {
    if (line.size() <= kCommandLineLimit) {
        return line;
    }
    size_t cut = kCommandLineLimit;
    // Only a whole UTF-8 character straddling the cut is dropped; other bytes (a Windows-1252
    // text) are cut where the limit falls.
    size_t lead = cut;
    while (lead > 0 && cut - lead < 3 && IsContinuation(static_cast<unsigned char>(line[lead]))) {
        --lead;
    }
    const size_t length = SequenceLength(static_cast<unsigned char>(line[lead]));
    if (lead < cut && length > cut - lead && lead + length <= line.size()) {
        bool whole = true;
        for (size_t i = lead + 1; i < lead + length; ++i) {
            whole = whole && IsContinuation(static_cast<unsigned char>(line[i]));
        }
        if (whole) {
            cut = lead;
        }
    }
    return line.substr(0, cut);
}

}  // namespace fd
