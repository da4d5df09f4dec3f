/*
 * Reads text dumps of server traffic back into the datagrams they record. ReadCapture opens a new
 * datagram at each ">>>" or "<<<" line, appends the hex lines below it, then checks the sizes
 * against the headers and drops the entries without bytes. Received and Sent pick one direction
 * from that result and keep the file's order; the file is read again on each call.
 */
#include "Captures.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fd::test {

namespace {

// Lower case only: "A" to "F" give -1 and so end the bytes of a dump line.
int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// "    0010  73 65 0a 5c ...  se.\": up to sixteen bytes after the offset.
bool readDumpLine(const std::string& line, std::string& bytes) {
    // Four blanks, a four-character offset and two blanks put the first byte at column 10. The
    // offset's value is not used; bytes are joined in file order.
    if (line.size() < 10 || line.compare(0, 4, "    ") != 0 || hexValue(line[4]) < 0 ||
        line.compare(8, 2, "  ") != 0) {
        return false;
    }
    size_t at = 10;
    for (int count = 0; count < 16 && at + 1 < line.size(); ++count) {
        const int high = hexValue(line[at]);
        const int low = hexValue(line[at + 1]);
        if (high < 0 || low < 0) {
            break;
        }
        bytes += static_cast<char>(high * 16 + low);
        at += 2;
        // One blank leads to the next byte, two lead to the text column. Without this stop, text
        // such as "ad" would be read as another byte.
        if (at + 1 >= line.size() || line[at] != ' ' || line[at + 1] == ' ') {
            break;
        }
        ++at;
    }
    return true;
}

std::vector<std::string> filtered(const std::string& name, bool sent) {
    std::vector<std::string> datagrams;
    for (const CapturedDatagram& datagram : ReadCapture(name)) {
        if (datagram.sent == sent) {
            datagrams.push_back(datagram.bytes);
        }
    }
    return datagrams;
}

}  // namespace

std::vector<CapturedDatagram> ReadCapture(const std::string& name) {
    std::ifstream file(std::string(FRAGDECK_SERVER_CAPTURES) + "/" + name, std::ios::binary);
    // Reading goes on after this failure and gives an empty list, so callers check the size before
    // they index.
    EXPECT_TRUE(file) << name;
    std::vector<CapturedDatagram> datagrams;
    std::string line;
    while (std::getline(file, line)) {
        if (line.rfind(">>>", 0) == 0 || line.rfind("<<<", 0) == 0) {
            datagrams.push_back({line[0] == '>', line, {}});
        } else if (!datagrams.empty()) {
            readDumpLine(line, datagrams.back().bytes);
        }
    }
    std::vector<CapturedDatagram> withBytes;
    for (CapturedDatagram& datagram : datagrams) {
        // The last ": " is taken, so one earlier in the header does no harm. A header ending in ":
        // 38 bytes" must have exactly 38 bytes below it; one without a size is not checked.
        const size_t count = datagram.header.rfind(": ");
        if (count != std::string::npos &&
            datagram.header.find(" bytes", count) != std::string::npos) {
            EXPECT_EQ(std::to_string(datagram.bytes.size()) + " bytes",
                      datagram.header.substr(count + 2))
                << name << ": " << datagram.header;
        }
        if (!datagram.bytes.empty()) {
            withBytes.push_back(std::move(datagram));
        }
    }
    return withBytes;
}

std::vector<std::string> Received(const std::string& name) {
    return filtered(name, false);
}

std::vector<std::string> Sent(const std::string& name) {
    return filtered(name, true);
}

}  // namespace fd::test
