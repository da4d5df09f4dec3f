#pragma once

#include <string>

namespace fd {

// Tells whether a picture file can be shown (the view draws it later from the same path).
class Pictures {
  public:
    virtual ~Pictures() = default;
    virtual bool canLoad(const std::string& path) = 0;
};

}  // namespace fd
