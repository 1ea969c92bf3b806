#pragma once
// Drawing of sprite pictures in memory: anti-aliased shapes and scaled glyph images composited into
// a premultiplied float buffer, which becomes a straight-alpha SDL surface at the end. Areas are in
// pixels with the origin at the top left.

#include <vector>

#include "platform/engine/math.h"
#include "platform/render/sdl_handles.h"

namespace engine::raster {

struct Box {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

// Premultiplied colour.
struct Premul {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;
};

class PixelBuffer {
public:
    PixelBuffer(int width, int height);
    // Only the rows top <= y < top + rows of a width x height picture: a large picture is drawn a band at a time,
    // each band drawn exactly as the whole would be, without holding the whole in floats.
    PixelBuffer(int width, int height, int top, int rows);

    int Width() const { return width; }
    int Height() const { return height; }
    int Top() const { return top; }
    int Bottom() const { return top + rows; }
    Premul At(int x, int y) const { return pixels[static_cast<size_t>(y - top) * width + x]; }
    // Puts src over the pixel; points outside are ignored.
    void Over(int x, int y, Premul src);
    // Puts src over the pixels x0 <= x < x1 of row y, all inside the buffer.
    void OverRow(int y, int x0, int x1, Premul src);
    // Puts a whole buffer over this one with its top left at (x, y).
    void Over(const PixelBuffer& src, int x, int y);
    // Multiplies every pixel's colour (a tint).
    void Multiply(Color c);
    SurfacePtr ToSurface() const;
    // Writes the buffer's rows into the same rows of a width x height ARGB surface, or of a surface that holds only
    // the picture's rows from firstRow on.
    void WriteRows(SDL_Surface& surface, int firstRow = 0) const;

private:
    int width;
    int height;
    int top = 0;
    int rows;
    std::vector<Premul> pixels;
};

enum class Shape { None, RoundedRect, Circle, Pill, Panel, Ring };

struct ShapeStyle {
    Shape shape = Shape::None;
    Color fill = Color::White();
    Color border = Color::Clear();
    float borderWidth = 0;  // pixels
    float radius = 0;       // corner radius in pixels (rounded rectangles and panels)
    float thickness = 0;    // ring width in pixels
    float shade = 0;        // 0..1: the top lighter and the bottom darker by half of it each
};

// The shape filling the area (circles and rings become ellipses in a rectangle that is not square).
void FillShape(PixelBuffer& target, const ShapeStyle& style, Box area);

// A straight-alpha surface scaled into the area (mirrored left to right when asked), its colours mixed
// towards tint by the tint's alpha, put over what is there.
void DrawSurface(PixelBuffer& target, SDL_Surface* source, Box area, bool mirror, Color tint);

}  // namespace engine::raster
