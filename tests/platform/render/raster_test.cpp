// Drawing in memory: a picture drawn a band of rows at a time is the picture drawn whole, row for row.
#include "platform/render/raster.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

using namespace engine;
using namespace engine::raster;

namespace {

// Something of everything a sprite is made of, with edges that cross band boundaries.
void DrawSample(PixelBuffer& target, SDL_Surface* glyph) {
    // The four shapes take fractional colours, borders and shading, so a band that worked out its
    // gradient or edges from its own top row instead of the picture's would give other bytes.
    ShapeStyle panel{Shape::Panel, {0.9f, 0.5f, 0.2f, 1}, {0.2f, 0.1f, 0, 1}, 3, 9, 0, 0.3f};
    FillShape(target, panel, {0, 0, 97, 83});
    ShapeStyle ring{Shape::Ring, {0, 0.6f, 1, 0.7f}, {}, 0, 0, 6, 0};
    FillShape(target, ring, {10.5f, 20.25f, 70, 40});
    ShapeStyle disc{Shape::Circle, {1, 1, 1, 0.5f}, {0, 0, 1, 1}, 2, 0, 0, 0.2f};
    FillShape(target, disc, {40, 5, 50, 50});
    DrawSurface(target, glyph, {12.3f, 30.7f, 23.5f, 19.1f}, false, {0, 0, 0, 0});  // smaller
    DrawSurface(target, glyph, {50, 40, 61, 47}, true, {1, 0, 0, 0.5f});            // larger, mirrored, tinted
    PixelBuffer badge(20, 20);
    FillShape(badge, {Shape::Circle, {0, 1, 0, 1}}, {0, 0, 20, 20});
    target.Over(badge, 70, 55);
    target.Multiply({0.8f, 0.9f, 1, 1});
}

// Band heights are picked for their remainders against 83 rows. With 7 the last band starts at row
// 77 and reaches to 84, with 40 it starts at 80 and reaches to 120, so the last band asks for rows
// past the picture's end, while 1 and 83 divide it evenly.
TEST(RasterTest, APictureDrawnInBandsHasTheRowsOfThePictureDrawnWhole) {
    SurfacePtr glyph = CreateArgbSurface(31, 29);
    ASSERT_TRUE(glyph);
    for (int y = 0; y < glyph->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(glyph->pixels) + y * glyph->pitch);
        // Alpha climbs from 0 in column 0 to 240 in column 30, and red reaches 28 * 9 = 252 in the
        // last row, so neither spills into the next channel.
        for (int x = 0; x < glyph->w; ++x) row[x] = uint32_t((x * 8) & 255) << 24 | uint32_t(y * 9) << 16 | 0x40A0;
    }
    PixelBuffer whole(97, 83);
    DrawSample(whole, glyph.get());
    SurfacePtr expected = whole.ToSurface();

    for (int bandRows : {1, 7, 40, 83}) {
        SurfacePtr banded = CreateArgbSurface(97, 83);
        for (int top = 0; top < 83; top += bandRows) {
            PixelBuffer band(97, 83, top, bandRows);
            DrawSample(band, glyph.get());
            band.WriteRows(*banded);
        }
        for (int y = 0; y < 83; ++y) {
            // Rows are compared one at a time over 97 * 4 bytes because a surface's pitch may hold
            // padding after them.
            ASSERT_EQ(std::memcmp(static_cast<uint8_t*>(banded->pixels) + y * banded->pitch,
                                  static_cast<uint8_t*>(expected->pixels) + y * expected->pitch, 97 * 4),
                      0)
                << "row " << y << " in bands of " << bandRows;
        }
    }
}

}  // namespace
