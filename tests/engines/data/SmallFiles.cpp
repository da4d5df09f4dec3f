#include <array>
#include <cstdint>

#include "data/GameFiles.h"
#include "data/LittleEndian.h"

namespace fd::test::gamefiles {

namespace {

// QuakeSpasm's common.c, compared big-endian.
constexpr std::array<uint16_t, 128> kPopTable = {
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x6600, 0x0000,
    0x0000, 0x0000, 0x6600, 0x0000, 0x0000, 0x0066, 0x0000, 0x0000, 0x0000, 0x0000, 0x0067, 0x0000,
    0x0000, 0x6665, 0x0000, 0x0000, 0x0000, 0x0000, 0x0065, 0x6600, 0x0063, 0x6561, 0x0000, 0x0000,
    0x0000, 0x0000, 0x0061, 0x6563, 0x0064, 0x6561, 0x0000, 0x0000, 0x0000, 0x0000, 0x0061, 0x6564,
    0x0064, 0x6564, 0x0000, 0x6469, 0x6969, 0x6400, 0x0064, 0x6564, 0x0063, 0x6568, 0x6200, 0x0064,
    0x6864, 0x0000, 0x6268, 0x6563, 0x0000, 0x6567, 0x6963, 0x0064, 0x6764, 0x0063, 0x6967, 0x6500,
    0x0000, 0x6266, 0x6769, 0x6a68, 0x6768, 0x6a69, 0x6766, 0x6200, 0x0000, 0x0062, 0x6566, 0x6666,
    0x6666, 0x6666, 0x6562, 0x0000, 0x0000, 0x0000, 0x0062, 0x6364, 0x6664, 0x6362, 0x0000, 0x0000,
    0x0000, 0x0000, 0x0000, 0x0062, 0x6662, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0061,
    0x6661, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x6500, 0x0000, 0x0000, 0x0000,
    0x0000, 0x0000, 0x0000, 0x0000, 0x6400, 0x0000, 0x0000, 0x0000,
};

constexpr int kSkinSide = 8;

// A vertex in the model's packed form: x, y, z scaled into 0-255, and a normal's index.
void packedVertex(LittleEndian& out, uint8_t x, uint8_t y, uint8_t z) {
    out.u8(x).u8(y).u8(z).u8(0);
}

}  // namespace

std::string EmptyWad() {
    LittleEndian out;
    out.raw("WAD2").i32(0).i32(12);  // no lumps; the directory would follow the header
    return out.bytes();
}

std::string RegisteredMarker() {
    std::string bytes;
    for (uint16_t word : kPopTable) {
        bytes.push_back(static_cast<char>(word >> 8));
        bytes.push_back(static_cast<char>(word & 0xFF));
    }
    return bytes;
}

std::string TinyModel() {
    LittleEndian out;
    out.raw("IDPO").i32(6);
    out.f32(1).f32(1).f32(1);                  // scale
    out.f32(-1).f32(-1).f32(-1);               // origin of the scaled vertices
    out.f32(4);                                // bounding radius
    out.f32(0).f32(0).f32(0);                  // eye position
    out.i32(1).i32(kSkinSide).i32(kSkinSide);  // skins, skin width and height
    out.i32(3).i32(1).i32(1);                  // vertices, triangles, frames
    out.i32(0).i32(0).f32(1);                  // sync type, flags, average size

    out.i32(0).raw(std::string(kSkinSide * kSkinSide, '\0'));  // one plain skin, colour 0
    out.i32(0).i32(0).i32(0);  // skin coordinates of each vertex, none on a seam
    out.i32(0).i32(kSkinSide / 2).i32(0);
    out.i32(0).i32(0).i32(kSkinSide / 2);
    out.i32(1).i32(0).i32(1).i32(2);  // the triangle: faces front, its three vertices

    out.i32(0);  // a single frame
    packedVertex(out, 0, 0, 0);
    packedVertex(out, 2, 2, 0);
    out.name("frame1", 16);
    packedVertex(out, 0, 0, 0);
    packedVertex(out, 2, 0, 0);
    packedVertex(out, 0, 2, 0);
    return out.bytes();
}

}  // namespace fd::test::gamefiles
