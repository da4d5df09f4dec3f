#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>

namespace fd {

// A descriptor closed when it goes.
class Descriptor {
  public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor();
    Descriptor(Descriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    Descriptor& operator=(Descriptor&& other) noexcept;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }

  private:
    int fd_;
};

// Where a write lands: the folder, held open, and the name in it. The folder stays the one
// that was checked whatever is renamed meanwhile, and the name is no link, so nothing swapped
// in later can send the write elsewhere.
struct WritePlace {
    Descriptor folder;
    std::string name;
    std::optional<struct stat> existing;  // the file there now, when there is one
};

// Resolves a path one name at a time without letting the system follow a link: a link is
// followed only when it belongs to the player (or to the administrator, who could write the
// file anyway), so a link another user put into a folder both can write never redirects the
// player's write. Nothing, with errno set or with the reason in foreign, when the path cannot
// be resolved.
std::optional<WritePlace> ResolveWritePlace(const std::string& path, bool& foreign);

}  // namespace fd
