#pragma once
// One rasterised picture (a sprite at a size, or a laid-out text): a straight-alpha ARGB surface that
// renderers turn into textures.

#include <cstdint>

#include "platform/render/frame_image.h"
#include "platform/render/sdl_handles.h"

namespace engine {

struct Picture {
    SurfacePtr surface;
    int width = 0;
    int height = 0;
    bool opaque = false;
    bool placeholder = false;
    // Unique per rasterisation, so a renderer can key its textures by it.
    uint64_t serial = 0;

    // Top-left origin; clear outside.
    Rgba8 At(int x, int y) const;
    // A fresh serial for a new picture.
    static uint64_t NextSerial();
};

}  // namespace engine
