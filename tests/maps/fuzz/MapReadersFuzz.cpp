// Feeds any bytes to the pack, map and entity readers: as a pack whose maps are read for their
// titles, as a loose map, and as entity text, whole and in parts whose length the first byte
// gives, which must read alike. Sanitizers catch reads outside the input.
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
        fd::TitleBudget titles(fd::kPackTitleBytes);
        for (const fd::PackEntry& entry : *directory) {
            if (!file.holds(entry.offset, entry.length)) {
                __builtin_trap();
            }
            fd::ReadMapTitle(file, entry.offset, entry.length, titles);
        }
    }
    fd::TitleBudget title(fd::kWorldBytes);
    fd::ReadMapTitle(file, 0, file.size(), title);
    const fd::WorldReading whole = fd::ReadWorld(bytes);
    if (!bytes.empty()) {
        const size_t part = 1 + static_cast<unsigned char>(bytes[0]) % 32;
        fd::WorldReader parts;
        for (size_t at = 0; at < bytes.size(); at += part) {
            parts.read(bytes.substr(at, part));
        }
        if (parts.reading().complete != whole.complete ||
            parts.reading().message != whole.message) {
            __builtin_trap();
        }
    }
    return 0;
}
