#pragma once

#include <cstdint>
#include <string>

namespace fd {

// A picture file larger than this is refused unread.
inline constexpr uint64_t kLargestPicture = uint64_t{16} << 20;

// Tells whether a picture file can be shown (the view draws it later from the same path).
class Pictures {
  public:
    virtual ~Pictures() = default;
    virtual bool canLoad(const std::string& path) = 0;
};

}  // namespace fd
