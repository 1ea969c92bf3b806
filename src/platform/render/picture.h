#pragma once
// One rasterised picture (a sprite at a size, or a laid-out text): a straight-alpha ARGB surface that
// renderers turn into textures.

#include <cstdint>

#include "platform/render/frame_image.h"
#include "platform/render/sdl_handles.h"

namespace engine {

struct Picture {
    // A range [from, to) of rows or columns.
    struct Span {
        int from = 0;
        int to = 0;
        bool Empty() const { return to <= from; }
    };

    SurfacePtr surface;
    int width = 0;
    int height = 0;
    bool opaque = false;
    // The longest stretch of whole rows, and of whole columns, where every pixel is opaque: what the picture hides
    // of what is under it (a rounded panel hides all but its corners).
    Span opaqueRows;
    Span opaqueColumns;
    bool placeholder = false;
    // Unique per rasterisation, so a renderer can key its textures by it.
    uint64_t serial = 0;

    // Top-left origin; clear outside.
    Rgba8 At(int x, int y) const;
    // A fresh serial for a new picture.
    static uint64_t NextSerial();
};

}  // namespace engine
