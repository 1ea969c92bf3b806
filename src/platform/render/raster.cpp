// Signed-distance shapes, supersampled scaling and premultiplied compositing.
#include "platform/render/raster.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine::raster {

namespace {

float Coverage(float distance) {
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

float RoundedBoxDistance(float px, float py, float bx, float by, float r) {
    r = std::clamp(r, 0.0f, std::min(bx, by));
    float qx = std::abs(px) - bx + r;
    float qy = std::abs(py) - by + r;
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

// A close estimate of the distance to an ellipse's edge, exact for circles.
float EllipseDistance(float px, float py, float ax, float ay) {
    if (ax <= 0 || ay <= 0) return 1e9f;
    if (ax == ay) return std::hypot(px, py) - ax;
    float k0 = std::hypot(px / ax, py / ay);
    float k1 = std::hypot(px / (ax * ax), py / (ay * ay));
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

PixelBuffer::PixelBuffer(int width, int height)
    : width(std::max(1, width)), height(std::max(1, height)), pixels(static_cast<size_t>(this->width) * this->height) {}

void PixelBuffer::Over(int x, int y, Premul s) {
    if (x < 0 || y < 0 || x >= width || y >= height || s.a <= 0) return;
    Premul& d = pixels[static_cast<size_t>(y) * width + x];
    float k = 1 - s.a;
    d = {s.r + d.r * k, s.g + d.g * k, s.b + d.b * k, s.a + d.a * k};
}

void PixelBuffer::Over(const PixelBuffer& src, int ox, int oy) {
    for (int y = 0; y < src.height; ++y) {
        for (int x = 0; x < src.width; ++x) Over(ox + x, oy + y, src.At(x, y));
    }
}

bool PixelBuffer::Opaque() const {
    return std::all_of(pixels.begin(), pixels.end(), [](const Premul& p) { return p.a >= 0.999f; });
}

SurfacePtr PixelBuffer::ToSurface() const {
    SurfacePtr surface = CreateArgbSurface(width, height);
    if (!surface) return nullptr;
    auto channel = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < width; ++x) {
            Premul p = At(x, y);
            if (p.a <= 0) {
                row[x] = 0;
                continue;
            }
            float inv = 1 / p.a;
            row[x] = channel(p.a) << 24 | channel(p.r * inv) << 16 | channel(p.g * inv) << 8 | channel(p.b * inv);
        }
    }
    return surface;
}

void FillShape(PixelBuffer& target, const ShapeStyle& style, Box area) {
    if (style.shape == Shape::None || area.width <= 0 || area.height <= 0) return;
    float bx = area.width / 2, by = area.height / 2;
    float cx = area.x + bx, cy = area.y + by;
    float radius = style.radius;
    if (style.shape == Shape::Pill) radius = std::min(bx, by);
    int x0 = std::max(0, static_cast<int>(std::floor(area.x)));
    int y0 = std::max(0, static_cast<int>(std::floor(area.y)));
    int x1 = std::min(target.Width(), static_cast<int>(std::ceil(area.x + area.width)));
    int y1 = std::min(target.Height(), static_cast<int>(std::ceil(area.y + area.height)));
    bool elliptic = style.shape == Shape::Circle || style.shape == Shape::Ring;
    auto distance = [&](float px, float py, float inset) {
        if (elliptic) return EllipseDistance(px, py, bx - inset, by - inset);
        return RoundedBoxDistance(px, py, bx - inset, by - inset, radius - inset);
    };
    for (int y = y0; y < y1; ++y) {
        float py = y + 0.5f - cy;
        float yFraction = (y + 0.5f - area.y) / area.height;
        Color fill = Shaded(style.fill, style.shade, yFraction);
        for (int x = x0; x < x1; ++x) {
            float px = x + 0.5f - cx;
            float outer = Coverage(distance(px, py, 0));
            if (outer <= 0) continue;
            if (style.shape == Shape::Ring) {
                float inner = Coverage(distance(px, py, style.thickness));
                target.Over(x, y, ToPremul(fill, std::max(0.0f, outer - inner)));
                continue;
            }
            if (style.borderWidth <= 0) {
                target.Over(x, y, ToPremul(fill, outer));
                continue;
            }
            float inner = std::min(outer, Coverage(distance(px, py, style.borderWidth)));
            Premul border = ToPremul(style.border, outer - inner);
            Premul body = ToPremul(fill, inner);
            target.Over(x, y, {border.r + body.r, border.g + body.g, border.b + body.b, border.a + body.a});
        }
    }
}

void DrawSurface(PixelBuffer& target, SDL_Surface* source, Box area, bool mirror, Color tint) {
    if (!source || area.width <= 0 || area.height <= 0) return;
    SurfacePtr argb(SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb) return;
    int sw = argb->w, sh = argb->h;
    std::vector<Premul> texels(static_cast<size_t>(sw) * sh);
    for (int y = 0; y < sh; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < sw; ++x) {
            uint32_t p = row[x];
            float a = static_cast<float>(p >> 24) / 255;
            texels[static_cast<size_t>(y) * sw + x] = {static_cast<float>((p >> 16) & 255) / 255 * a,
                                                       static_cast<float>((p >> 8) & 255) / 255 * a,
                                                       static_cast<float>(p & 255) / 255 * a, a};
        }
    }
    auto texel = [&](int x, int y) -> Premul {
        if (x < 0 || y < 0 || x >= sw || y >= sh) return {};
        return texels[static_cast<size_t>(y) * sw + x];
    };
    auto bilinear = [&](float u, float v) {
        u -= 0.5f;
        v -= 0.5f;
        int x = static_cast<int>(std::floor(u)), y = static_cast<int>(std::floor(v));
        float fx = u - x, fy = v - y;
        Premul a = texel(x, y), b = texel(x + 1, y), c = texel(x, y + 1), d = texel(x + 1, y + 1);
        auto mix = [&](float pa, float pb, float pc, float pd) {
            return (pa * (1 - fx) + pb * fx) * (1 - fy) + (pc * (1 - fx) + pd * fx) * fy;
        };
        return Premul{mix(a.r, b.r, c.r, d.r), mix(a.g, b.g, c.g, d.g), mix(a.b, b.b, c.b, d.b),
                      mix(a.a, b.a, c.a, d.a)};
    };
    float scaleX = static_cast<float>(sw) / area.width;
    float scaleY = static_cast<float>(sh) / area.height;
    int samples = std::clamp(static_cast<int>(std::ceil(std::max(scaleX, scaleY))), 1, 4);
    float weight = 1.0f / static_cast<float>(samples * samples);
    int x0 = std::max(0, static_cast<int>(std::floor(area.x)));
    int y0 = std::max(0, static_cast<int>(std::floor(area.y)));
    int x1 = std::min(target.Width(), static_cast<int>(std::ceil(area.x + area.width)));
    int y1 = std::min(target.Height(), static_cast<int>(std::ceil(area.y + area.height)));
    float mixAmount = Clamp01(tint.a);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            Premul sum;
            for (int j = 0; j < samples; ++j) {
                float v = (y + (j + 0.5f) / samples - area.y) * scaleY;
                for (int i = 0; i < samples; ++i) {
                    float u = (x + (i + 0.5f) / samples - area.x) * scaleX;
                    if (mirror) u = sw - u;
                    Premul s = bilinear(u, v);
                    sum.r += s.r;
                    sum.g += s.g;
                    sum.b += s.b;
                    sum.a += s.a;
                }
            }
            Premul p{sum.r * weight, sum.g * weight, sum.b * weight, sum.a * weight};
            if (mixAmount > 0) {
                p.r += (tint.r * p.a - p.r) * mixAmount;
                p.g += (tint.g * p.a - p.g) * mixAmount;
                p.b += (tint.b * p.a - p.b) * mixAmount;
            }
            target.Over(x, y, p);
        }
    }
}

}  // namespace engine::raster
