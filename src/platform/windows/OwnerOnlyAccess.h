#pragma once

#include <windows.h>

namespace fd {

// Security attributes whose access list lets the current user alone in and inherits nothing
// from the folder: the Windows form of a file readable and writable by its owner only.
class OwnerOnlyAccess {
  public:
    OwnerOnlyAccess();
    ~OwnerOnlyAccess();
    OwnerOnlyAccess(const OwnerOnlyAccess&) = delete;
    OwnerOnlyAccess& operator=(const OwnerOnlyAccess&) = delete;

    bool ready() const { return descriptor_ != nullptr; }
    SECURITY_ATTRIBUTES* attributes() { return ready() ? &attributes_ : nullptr; }

  private:
    PSECURITY_DESCRIPTOR descriptor_ = nullptr;
    SECURITY_ATTRIBUTES attributes_{};
};

}  // namespace fd
