#pragma once

#include <cstddef>

namespace fd {

// Whole transfers on a descriptor, going on after interrupted or partial calls.
bool WriteAll(int fd, const void* bytes, size_t size);
// False when the descriptor ends or fails before size bytes arrived.
bool ReadExactly(int fd, void* bytes, size_t size);

}  // namespace fd
