// Signed-distance shapes, supersampled scaling and premultiplied compositing.
#include "platform/render/raster.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine::raster {

namespace {

float Length(float x, float y) {
    return std::sqrt(x * x + y * y);  // std::hypot guards against overflow at a high price per pixel
}

// Turns a signed distance (negative inside) into the covered share of a pixel: -0.5 or less gives
// 1, the edge itself 0.5, and 0.5 or more gives 0.
float Coverage(float distance) {
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

// The point is relative to the centre and bx, by are half the size. With bx = by = 10 and r = 4,
// the point (10, 0) gives qx = 4, qy = -6 and so 4 + 0 - 4 = 0, on the edge; the square corner
// (10, 10) gives about 1.66, outside the rounding.
float RoundedBoxDistance(float px, float py, float bx, float by, float r) {
    r = std::clamp(r, 0.0f, std::min(bx, by));
    float qx = std::abs(px) - bx + r;
    float qy = std::abs(py) - by + r;
    float outside = Length(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

// A close estimate of the distance to an ellipse's edge, exact for circles.
float EllipseDistance(float px, float py, float ax, float ay) {
    // An inset can use up a half axis. The huge distance then means no coverage, so a ring thicker
    // than its radius is filled to the centre.
    if (ax <= 0 || ay <= 0) return 1e9f;
    if (ax == ay) return Length(px, py) - ax;
    float k0 = Length(px / ax, py / ay);
    float k1 = Length(px / (ax * ax), py / (ay * ay));
    // At the very centre the quotient below would be 0 / 0; the nearest edge is the shorter half
    // axis away.
    if (k1 == 0) return -std::min(ax, ay);
    return k0 * (k0 - 1) / k1;
}

Premul ToPremul(Color c, float coverage) {
    float a = Clamp01(c.a) * coverage;
    return {Clamp01(c.r) * a, Clamp01(c.g) * a, Clamp01(c.b) * a, a};
}

Color Shaded(Color c, float shade, float yFraction) {
    if (shade == 0) return c;
    float f = 1 + shade * (0.5f - yFraction);
    return {Clamp01(c.r * f), Clamp01(c.g * f), Clamp01(c.b * f), c.a};
}

}  // namespace

PixelBuffer::PixelBuffer(int width, int height) : PixelBuffer(width, height, 0, height) {}

// The parameters hide the members, hence this->: each step must use the clamped value of the one
// before. A height of 100 with top 90 and 20 rows keeps 10 rows. The members must stay declared in
// this order, since that is the order they are set in.
PixelBuffer::PixelBuffer(int width, int height, int top, int rows)
    : width(std::max(1, width)),
      height(std::max(1, height)),
      top(std::clamp(top, 0, this->height - 1)),
      rows(std::clamp(rows, 1, this->height - this->top)),
      pixels(static_cast<size_t>(this->width) * this->rows) {}

// y is a row of the whole picture, not of the band, so callers draw the same shape into each band
// and the rows outside it fall away here.
void PixelBuffer::Over(int x, int y, Premul s) {
    if (x < 0 || y < top || x >= width || y >= top + rows || s.a <= 0) return;
    Premul& d = pixels[static_cast<size_t>(y - top) * width + x];
    float k = 1 - s.a;
    d = {s.r + d.r * k, s.g + d.g * k, s.b + d.b * k, s.a + d.a * k};
}

// The range is not checked against the buffer, so the caller clips it first. An empty range
// returns before the row's address is taken.
void PixelBuffer::OverRow(int y, int x0, int x1, Premul s) {
    if (s.a <= 0 || x0 >= x1) return;
    Premul* d = &pixels[static_cast<size_t>(y - top) * width];
    float k = 1 - s.a;
    for (int x = x0; x < x1; ++x) d[x] = {s.r + d[x].r * k, s.g + d[x].g * k, s.b + d[x].b * k, s.a + d[x].a * k};
}

void PixelBuffer::Over(const PixelBuffer& src, int ox, int oy) {
    for (int y = src.top; y < src.top + src.rows; ++y) {
        for (int x = 0; x < src.width; ++x) Over(ox + x, oy + y, src.At(x, y));
    }
}

void PixelBuffer::Multiply(Color c) {
    for (Premul& p : pixels) {
        p.r *= c.r;
        p.g *= c.g;
        p.b *= c.b;
        p.a *= c.a;
    }
}

SurfacePtr PixelBuffer::ToSurface() const {
    SurfacePtr surface = CreateArgbSurface(width, height);
    if (surface) WriteRows(*surface);
    return surface;
}

void PixelBuffer::WriteRows(SDL_Surface& surface, int firstRow) const {
    // Writes nothing unless the widths agree and the whole band fits into the surface's rows,
    // counted from firstRow.
    if (surface.w != width || top - firstRow < 0 || top + rows - firstRow > surface.h) return;
    auto channel = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
    for (int y = top; y < top + rows; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface.pixels) + (y - firstRow) * surface.pitch);
        // Runs of one colour (the inside of a shape, row by row) are converted once.
        Premul last{-1, -1, -1, -1};
        uint32_t lastOut = 0;
        for (int x = 0; x < width; ++x) {
            Premul p = At(x, y);
            if (p.r == last.r && p.g == last.g && p.b == last.b && p.a == last.a) {
                row[x] = lastOut;
                continue;
            }
            last = p;
            // A clear pixel has no colour to recover, and dividing by its alpha would not be
            // defined.
            if (p.a <= 0) {
                lastOut = 0;
            } else {
                // Undoes the premultiplication: red 0.25 at alpha 0.5 is written as 0.5 red, which
                // rounds to 128.
                float inv = 1 / p.a;
                lastOut = channel(p.a) << 24 | channel(p.r * inv) << 16 | channel(p.g * inv) << 8 | channel(p.b * inv);
            }
            row[x] = lastOut;
        }
    }
}

void FillShape(PixelBuffer& target, const ShapeStyle& style, Box area) {
    if (style.shape == Shape::None || area.width <= 0 || area.height <= 0) return;
    float bx = area.width / 2, by = area.height / 2;
    float cx = area.x + bx, cy = area.y + by;
    float radius = style.radius;
    if (style.shape == Shape::Pill) radius = std::min(bx, by);
    // Rounded outwards, so pixels the area covers in part are visited too, then cut to the rows
    // and columns the target holds.
    int x0 = std::max(0, static_cast<int>(std::floor(area.x)));
    int y0 = std::max(target.Top(), static_cast<int>(std::floor(area.y)));
    int x1 = std::min(target.Width(), static_cast<int>(std::ceil(area.x + area.width)));
    int y1 = std::min(target.Bottom(), static_cast<int>(std::ceil(area.y + area.height)));
    bool elliptic = style.shape == Shape::Circle || style.shape == Shape::Ring;
    // Size and corner radius shrink by the same inset, which keeps the inner outline of a border
    // parallel to the outer one.
    auto distance = [&](float px, float py, float inset) {
        if (elliptic) return EllipseDistance(px, py, bx - inset, by - inset);
        return RoundedBoxDistance(px, py, bx - inset, by - inset, radius - inset);
    };
    auto scaled = [](Premul p, float k) { return Premul{p.r * k, p.g * k, p.b * k, p.a * k}; };
    Premul border = ToPremul(style.border, 1);
    // Along a row the distance grows with |x| for boxes and circles, so the pixels wholly inside lie between the
    // first and the last such pixel: only the edges need the distances (a full-screen panel is mostly inside).
    bool monotonic = style.shape != Shape::Ring && (!elliptic || bx == by);
    for (int y = y0; y < y1; ++y) {
        float py = y + 0.5f - cy;
        // Taken at the pixel's centre and from the whole area, so a band gets the same shading as
        // the full picture.
        float yFraction = (y + 0.5f - area.y) / area.height;
        Premul fill = ToPremul(Shaded(style.fill, style.shade, yFraction), 1);
        // Draws pixel x; true when it is wholly inside the shape (and its border), drawn in the fill alone.
        auto pixel = [&](int x) {
            float px = x + 0.5f - cx;
            float outer = Coverage(distance(px, py, 0));
            if (outer <= 0) return false;
            if (style.shape == Shape::Ring) {
                float inner = Coverage(distance(px, py, style.thickness));
                // The ring is what the outer ellipse covers and the inner one does not.
                target.Over(x, y, scaled(fill, std::max(0.0f, outer - inner)));
                return false;
            }
            if (style.borderWidth <= 0) {
                target.Over(x, y, scaled(fill, outer));
                return outer == 1;
            }
            // Held to the outer coverage so that the border's share below cannot turn negative.
            float inner = std::min(outer, Coverage(distance(px, py, style.borderWidth)));
            // Border and body take separate shares of the pixel, so they are added and put down
            // together. Two blends in turn would let the background through along the line where
            // they meet.
            Premul edge = scaled(border, outer - inner);
            Premul body = scaled(fill, inner);
            target.Over(x, y, {edge.r + body.r, edge.g + body.g, edge.b + body.b, edge.a + body.a});
            return inner == 1;
        };
        if (!monotonic) {
            for (int x = x0; x < x1; ++x) pixel(x);
            continue;
        }
        // pixel() draws as well as tests, so the scans from both ends draw the edges and stop on a
        // wholly covered pixel that is already drawn. With x0 = 0, x1 = 10 and only pixels 0 and 9
        // partly covered, left stops at 1 and right at 8, and OverRow fills 2 to 7. No pixel is
        // drawn twice, which would show in a translucent fill.
        int left = x0;
        while (left < x1 && !pixel(left)) ++left;
        int right = x1 - 1;
        while (right > left && !pixel(right)) --right;
        target.OverRow(y, left + 1, right, fill);
    }
}

namespace {

// Source pixels covered by target pixel t of an area starting at `start`, `scale` source pixels a target
// pixel: first index and the weight of each (the overlap, divided by scale).
struct Span {
    int first = 0;
    std::vector<float> weights;
};

std::vector<Span> Spans(int t0, int t1, float start, float scale, int size) {
    std::vector<Span> spans(static_cast<size_t>(std::max(0, t1 - t0)));
    for (int t = t0; t < t1; ++t) {
        float s0 = std::max(0.0f, (static_cast<float>(t) - start) * scale);
        float s1 = std::min(static_cast<float>(size), (static_cast<float>(t) + 1 - start) * scale);
        Span& span = spans[static_cast<size_t>(t - t0)];
        // No source under this pixel: its weights stay empty and its sum comes out clear.
        if (s1 <= s0) continue;
        span.first = static_cast<int>(std::floor(s0));
        for (int i = span.first; static_cast<float>(i) < s1; ++i) {
            float overlap = std::min(s1, static_cast<float>(i + 1)) - std::max(s0, static_cast<float>(i));
            span.weights.push_back(overlap / scale);
        }
    }
    return spans;
}

}  // namespace

void DrawSurface(PixelBuffer& target, SDL_Surface* source, Box area, bool mirror, Color tint) {
    if (!source || area.width <= 0 || area.height <= 0) return;
    // Glyphs come as ARGB already: read them in place, with no SDL call on a surface other threads may read too.
    SurfacePtr converted;
    SDL_Surface* argb = source;
    // Any other format, or a surface that has to be locked, is read through a private converted
    // copy.
    if (source->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(source)) {
        converted.reset(SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0));
        if (!converted) return;
        argb = converted.get();
    }
    int sw = argb->w, sh = argb->h;
    // Premultiplied before scaling, so that clear pixels add no colour of their own to an average.
    std::vector<Premul> texels(static_cast<size_t>(sw) * sh);
    for (int y = 0; y < sh; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < sw; ++x) {
            // Mirrored while loading, so the three ways of drawing below need not know about it.
            uint32_t p = row[mirror ? sw - 1 - x : x];
            float a = static_cast<float>(p >> 24) / 255;
            texels[static_cast<size_t>(y) * sw + x] = {static_cast<float>((p >> 16) & 255) / 255 * a,
                                                       static_cast<float>((p >> 8) & 255) / 255 * a,
                                                       static_cast<float>(p & 255) / 255 * a, a};
        }
    }
    float mixAmount = Clamp01(tint.a);
    auto put = [&](int x, int y, Premul p) {
        if (mixAmount > 0) {
            // The target colour is scaled by the pixel's alpha, which keeps the result
            // premultiplied and the glyph's outline unchanged.
            p.r += (tint.r * p.a - p.r) * mixAmount;
            p.g += (tint.g * p.a - p.g) * mixAmount;
            p.b += (tint.b * p.a - p.b) * mixAmount;
        }
        target.Over(x, y, p);
    };
    int x0 = std::max(0, static_cast<int>(std::floor(area.x)));
    int y0 = std::max(target.Top(), static_cast<int>(std::floor(area.y)));
    int x1 = std::min(target.Width(), static_cast<int>(std::ceil(area.x + area.width)));
    int y1 = std::min(target.Bottom(), static_cast<int>(std::ceil(area.y + area.height)));
    float scaleX = static_cast<float>(sw) / area.width;
    float scaleY = static_cast<float>(sh) / area.height;

    // At its own size on whole pixels (text runs): a plain copy.
    if (scaleX == 1 && scaleY == 1 && area.x == std::floor(area.x) && area.y == std::floor(area.y)) {
        int ox = static_cast<int>(area.x), oy = static_cast<int>(area.y);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) put(x, y, texels[static_cast<size_t>(y - oy) * sw + (x - ox)]);
        }
        return;
    }

    // Smaller (emoji glyphs from their 109-pixel bitmaps): each pixel averages the source pixels under it,
    // one axis at a time.
    if (scaleX >= 1 && scaleY >= 1) {
        // Both axes must shrink or stay the same to come here; a picture narrowed but made taller
        // is drawn bilinearly below.
        std::vector<Span> columns = Spans(x0, x1, area.x, scaleX, sw);
        std::vector<Span> rows = Spans(y0, y1, area.y, scaleY, sh);
        int tw = x1 - x0;
        // The first pass narrows every source row to the target's columns; the second averages
        // those rows. A pixel so costs the sum of the two spans rather than their product.
        std::vector<Premul> narrowed(static_cast<size_t>(sh) * tw);
        for (int y = 0; y < sh; ++y) {
            const Premul* in = &texels[static_cast<size_t>(y) * sw];
            for (int t = 0; t < tw; ++t) {
                const Span& span = columns[static_cast<size_t>(t)];
                Premul sum;
                for (size_t k = 0; k < span.weights.size(); ++k) {
                    const Premul& p = in[span.first + static_cast<int>(k)];
                    float w = span.weights[k];
                    sum.r += p.r * w, sum.g += p.g * w, sum.b += p.b * w, sum.a += p.a * w;
                }
                narrowed[static_cast<size_t>(y) * tw + t] = sum;
            }
        }
        for (int ty = y0; ty < y1; ++ty) {
            const Span& span = rows[static_cast<size_t>(ty - y0)];
            for (int t = 0; t < tw; ++t) {
                Premul sum;
                for (size_t k = 0; k < span.weights.size(); ++k) {
                    const Premul& p = narrowed[static_cast<size_t>(span.first + static_cast<int>(k)) * tw + t];
                    float w = span.weights[k];
                    sum.r += p.r * w, sum.g += p.g * w, sum.b += p.b * w, sum.a += p.a * w;
                }
                put(x0 + t, ty, sum);
            }
        }
        return;
    }

    // Larger: bilinear, transparent beyond the edges.
    auto texel = [&](int x, int y) -> Premul {
        // Clear texels around the source give an enlarged picture soft edges.
        if (x < 0 || y < 0 || x >= sw || y >= sh) return {};
        return texels[static_cast<size_t>(y) * sw + x];
    };
    for (int y = y0; y < y1; ++y) {
        // Matches pixel centres with texel centres. Doubled in size (scaleY 0.5) from area.y = 0,
        // row 0 gives v = -0.25, so ty is -1 and fy 0.75: three quarters of texel row 0 and one
        // quarter clear.
        float v = (static_cast<float>(y) + 0.5f - area.y) * scaleY - 0.5f;
        int ty = static_cast<int>(std::floor(v));
        float fy = v - static_cast<float>(ty);
        for (int x = x0; x < x1; ++x) {
            float u = (static_cast<float>(x) + 0.5f - area.x) * scaleX - 0.5f;
            int tx = static_cast<int>(std::floor(u));
            float fx = u - static_cast<float>(tx);
            Premul a = texel(tx, ty), b = texel(tx + 1, ty), c = texel(tx, ty + 1), d = texel(tx + 1, ty + 1);
            auto mix = [&](float pa, float pb, float pc, float pd) {
                return (pa * (1 - fx) + pb * fx) * (1 - fy) + (pc * (1 - fx) + pd * fx) * fy;
            };
            put(x, y,
                {mix(a.r, b.r, c.r, d.r), mix(a.g, b.g, c.g, d.g), mix(a.b, b.b, c.b, d.b), mix(a.a, b.a, c.a, d.a)});
        }
    }
}

}  // namespace engine::raster
