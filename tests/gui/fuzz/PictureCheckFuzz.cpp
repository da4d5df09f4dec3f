// Feeds any bytes to the picture check as a plug-in's picture file, and to the bitmap check
// alone, which weighs the headers of files the picture reader refuses too. Sanitizers catch
// overflows and reads outside the input; an accepted bitmap must be whole.
#include <cstddef>
#include <cstdint>
#include <string>

#include "gui/BitmapCheck.h"
#include "gui/QtPictures.h"
#include "support/MemoryFileSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const bool whole = fd::gui::BitmapIsWhole(bytes);
    fd::test::MemoryFileSystem files;
    files.addFile("C:\\plugins\\picture.bmp", bytes);
    fd::gui::QtPictures pictures(files);
    const bool bitmap = bytes.compare(0, 2, "BM") == 0;
    if (pictures.canLoad("C:\\plugins\\picture.bmp") && bitmap && !whole) {
        __builtin_trap();
    }
    return 0;
}
