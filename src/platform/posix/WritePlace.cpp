/*
 * Walks a path from "/" or the current folder to its last name, holding one folder open at a time.
 * namesOf splits the path into a queue, and ResolveWritePlace takes names from its front, opens
 * each with openEntry relative to the folder reached so far and asks fstat what it got. A folder
 * becomes the next place to search, a link puts its target's names at the front of the queue, and
 * the last name that is no link ends the walk.
 */
#include "platform/posix/WritePlace.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <deque>

namespace fd {

namespace {

// As many links as the system itself follows before it gives up.
constexpr int kMaxLinks = 40;

// The names of a path, "." and empty ones left out.
std::deque<std::string> namesOf(const std::string& path) {
    std::deque<std::string> names;
    size_t start = 0;
    while (start <= path.size()) {
        // Without a further slash, end is the path's size and start then passes it, which ends the
        // loop. "/a//b/" gives "a" and "b"; ".." is kept and later opened like another name, so it
        // goes up from the folder really reached.
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string name = path.substr(start, end - start);
        if (!name.empty() && name != ".") {
            names.push_back(name);
        }
        start = end + 1;
    }
    return names;
}

Descriptor openFolder(const char* path) {
    return Descriptor(::open(path, O_PATH | O_DIRECTORY | O_CLOEXEC));
}

// The entry itself, a link included, never what a link names.
Descriptor openEntry(const Descriptor& folder, const std::string& name) {
    return Descriptor(::openat(folder.get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
}

bool trusted(const struct stat& link) {
    return link.st_uid == ::geteuid() || link.st_uid == 0;
}

// The target of an open link, read from the link that was checked.
std::optional<std::string> targetOf(const Descriptor& link) {
    char target[PATH_MAX];
    const ssize_t n = ::readlinkat(link.get(), "", target, sizeof target);
    if (n < 0) {
        return std::nullopt;
    }
    // readlinkat cuts a long target without an error, so a full buffer cannot be told from a cut
    // one and counts as too long.
    if (static_cast<size_t>(n) == sizeof target) {
        errno = ENAMETOOLONG;
        return std::nullopt;
    }
    return std::string(target, static_cast<size_t>(n));
}

}  // namespace

Descriptor::~Descriptor() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

std::optional<WritePlace> ResolveWritePlace(const std::string& path, bool& foreign) {
    foreign = false;
    Descriptor folder = openFolder(!path.empty() && path.front() == '/' ? "/" : ".");
    std::deque<std::string> names = namesOf(path);
    int links = 0;
    while (folder.valid() && !names.empty()) {
        const std::string name = names.front();
        names.pop_front();
        Descriptor entry = openEntry(folder, name);
        struct stat st {};
        if (!entry.valid() || ::fstat(entry.get(), &st) != 0) {
            // Only the last name may be missing: the write can create a file, but not the folders
            // before it.
            if (names.empty() && errno == ENOENT) {
                return WritePlace{std::move(folder), name, std::nullopt};
            }
            return std::nullopt;
        }
        if (S_ISLNK(st.st_mode)) {
            if (!trusted(st)) {
                foreign = true;
                return std::nullopt;
            }
            const auto target = targetOf(entry);
            if (!target) {
                return std::nullopt;
            }
            // The count runs over the whole walk, so links that name each other end here and not
            // in an endless loop.
            if (++links > kMaxLinks) {
                errno = ELOOP;
                return std::nullopt;
            }
            const std::deque<std::string> more = namesOf(*target);
            // The target's names come before those still waiting. With "f" left and a link to
            // "../b", the queue becomes "..", "b", "f".
            names.insert(names.begin(), more.begin(), more.end());
            if (!target->empty() && target->front() == '/') {
                folder = openFolder("/");
            }
            // The folder is unchanged for a relative target, which is meant from the folder that
            // holds the link.
            continue;
        }
        if (names.empty()) {
            return WritePlace{std::move(folder), name, st};
        }
        if (!S_ISDIR(st.st_mode)) {
            errno = ENOTDIR;
            return std::nullopt;
        }
        folder = std::move(entry);
    }
    if (folder.valid()) {
        // The path named a folder and no file in it.
        errno = EISDIR;
    }
    return std::nullopt;
}

}  // namespace fd
