/*
 * Moves a whole buffer through read or write by repeating the call for what is still missing.
 */
#include "platform/posix/DescriptorIo.h"

#include <unistd.h>

#include <cerrno>

namespace fd {

namespace {

// With 10 bytes wanted and 4 moved, the next call starts at byte 4 and asks for 6.
template <typename Transfer>
bool transferAll(size_t size, Transfer transfer) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = transfer(done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // Zero ends it too: at the end of the data, repeating a read would loop forever.
        if (n <= 0) {
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool WriteAll(int fd, const void* bytes, size_t size) {
    const char* data = static_cast<const char*>(bytes);
    return transferAll(size, [&](size_t done) { return ::write(fd, data + done, size - done); });
}

bool ReadExactly(int fd, void* bytes, size_t size) {
    char* data = static_cast<char*>(bytes);
    return transferAll(size, [&](size_t done) { return ::read(fd, data + done, size - done); });
}

}  // namespace fd
