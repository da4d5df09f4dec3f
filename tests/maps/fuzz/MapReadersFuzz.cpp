// Feeds any bytes to the pack, map and entity readers: as a pack whose maps are read for their
// titles, as a loose map, and as entity text. Sanitizers catch reads outside the input.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "maps/ByteSource.h"
#include "maps/EntityText.h"
#include "maps/MapTitle.h"
#include "maps/PackDirectory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const fd::MemoryBytes file(bytes);
    if (const auto directory = fd::ReadPackDirectory(file)) {
        for (const fd::PackEntry& entry : *directory) {
            if (!file.holds(entry.offset, entry.length)) {
                __builtin_trap();
            }
            fd::ReadMapTitle(file, entry.offset, entry.length);
        }
    }
    fd::ReadMapTitle(file, 0, file.size());
    fd::ReadWorld(bytes);
    return 0;
}
