#include <array>

#include "data/GameFiles.h"
#include "data/LittleEndian.h"

namespace fd::test::gamefiles {

namespace {

using Vector = std::array<int, 3>;

constexpr Vector kLow = {-256, -256, -128};
constexpr Vector kHigh = {256, 256, 128};
constexpr int kPlanesPerHull = 6;

struct Hull {
    Vector mins;
    Vector maxs;
};

// Point, player and large-monster hulls: a body's origin stays its extents away from a wall.
constexpr std::array<Hull, 3> kHulls = {{
    {{0, 0, 0}, {0, 0, 0}},
    {{-16, -16, -24}, {16, 16, 32}},
    {{-32, -32, -24}, {32, 32, 64}},
}};

// A node's child -(n + 1) is leaf n: leaf 0 is the solid outside, leaf 1 the box's inside.
constexpr int kSolidLeafChild = -1;
constexpr int kInsideLeafChild = -2;
constexpr int kContentsEmpty = -1;
constexpr int kContentsSolid = -2;

enum Lump {
    kEntities,
    kPlanes,
    kTextures,
    kVertexes,
    kVisibility,
    kNodes,
    kTexinfo,
    kFaces,
    kLighting,
    kClipnodes,
    kLeafs,
    kMarksurfaces,
    kEdges,
    kSurfedges,
    kModels,
    kLumpCount
};

const char kEntityText[] =
    "{\n\"classname\" \"worldspawn\"\n}\n"
    "{\n\"classname\" \"info_player_start\"\n\"origin\" \"0 0 0\"\n}\n"
    "{\n\"classname\" \"info_player_deathmatch\"\n\"origin\" \"0 0 0\"\n}\n";

// Plane k of a hull: the two walls of axis k / 2, low wall first. Axial planes keep a positive
// normal (the engines' fast path for plane types 0-2 assumes it), so the inside is in front of a
// low wall and behind a high one.
bool isLowWall(int k) {
    return k % 2 == 0;
}

float wallDistance(const Hull& hull, int k) {
    const int axis = k / 2;
    return static_cast<float>(isLowWall(k) ? kLow[axis] - hull.mins[axis]
                                           : kHigh[axis] - hull.maxs[axis]);
}

void writePlanes(LittleEndian& out) {
    for (const Hull& hull : kHulls) {
        for (int k = 0; k < kPlanesPerHull; ++k) {
            const int axis = k / 2;
            for (int i = 0; i < 3; ++i) {
                out.f32(i == axis ? 1.0f : 0.0f);
            }
            out.f32(wallDistance(hull, k)).i32(axis);
        }
    }
}

// Children as (front, back): the inside goes on to the next wall, the outside is solid.
std::array<int, 2> children(int k, int inside, int solid) {
    return isLowWall(k) ? std::array<int, 2>{inside, solid} : std::array<int, 2>{solid, inside};
}

void writeNodes(LittleEndian& out) {
    for (int k = 0; k < kPlanesPerHull; ++k) {
        const bool last = k == kPlanesPerHull - 1;
        const auto child = children(k, last ? kInsideLeafChild : k + 1, kSolidLeafChild);
        out.i32(k).i16(static_cast<int16_t>(child[0])).i16(static_cast<int16_t>(child[1]));
        for (int v : kLow) {
            out.i16(static_cast<int16_t>(v));
        }
        for (int v : kHigh) {
            out.i16(static_cast<int16_t>(v));
        }
        out.i16(0).i16(0);  // first face, face count
    }
}

// Hulls 1 and 2 as clip nodes, numbered after each other.
void writeClipnodes(LittleEndian& out) {
    for (size_t hull = 1; hull < kHulls.size(); ++hull) {
        const int first = static_cast<int>(hull - 1) * kPlanesPerHull;
        for (int k = 0; k < kPlanesPerHull; ++k) {
            const bool last = k == kPlanesPerHull - 1;
            const auto child = children(k, last ? kContentsEmpty : first + k + 1, kContentsSolid);
            out.i32(static_cast<int>(hull) * kPlanesPerHull + k)
                .i16(static_cast<int16_t>(child[0]))
                .i16(static_cast<int16_t>(child[1]));
        }
    }
}

void writeLeaf(LittleEndian& out, int contents, const Vector& mins, const Vector& maxs) {
    out.i32(contents).i32(-1);  // no visibility data: everything is visible
    for (int v : mins) {
        out.i16(static_cast<int16_t>(v));
    }
    for (int v : maxs) {
        out.i16(static_cast<int16_t>(v));
    }
    out.i16(0).i16(0).i32(0);  // first mark surface, count, ambient sound levels
}

void writeWorldModel(LittleEndian& out) {
    for (int v : kLow) {
        out.f32(static_cast<float>(v));
    }
    for (int v : kHigh) {
        out.f32(static_cast<float>(v));
    }
    out.f32(0).f32(0).f32(0);                      // origin
    out.i32(0).i32(0).i32(kPlanesPerHull).i32(0);  // head node of each hull
    out.i32(1).i32(0).i32(0);                      // visible leafs, first face, faces
}

}  // namespace

std::string BoxMap() {
    std::array<LittleEndian, kLumpCount> lumps;
    lumps[kEntities].raw(std::string(kEntityText, sizeof kEntityText));
    writePlanes(lumps[kPlanes]);
    writeNodes(lumps[kNodes]);
    writeClipnodes(lumps[kClipnodes]);
    writeLeaf(lumps[kLeafs], kContentsSolid, {0, 0, 0}, {0, 0, 0});
    writeLeaf(lumps[kLeafs], kContentsEmpty, kLow, kHigh);
    writeWorldModel(lumps[kModels]);

    LittleEndian header;
    LittleEndian body;
    const int headerSize = 4 + kLumpCount * 8;
    header.i32(29);
    for (const LittleEndian& lump : lumps) {
        header.i32(headerSize + static_cast<int>(body.size())).i32(static_cast<int>(lump.size()));
        body.raw(lump.bytes()).padTo(4);
    }
    return header.bytes() + body.bytes();
}

}  // namespace fd::test::gamefiles
