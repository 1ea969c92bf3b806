// Row spans of the tutorial spotlight: each output row is filled outside the holes' chords.
#include "platform/render/highlight_material_draw.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/ui/material.h"

namespace engine {

namespace {

// Both radii are above zero in each hole that is kept, so the division by ry in the row loop has a
// defined result.
struct Hole {
    float x, y, rx, ry;  // centre in view pixels (y down), radii in pixels
};

Uint8 Channel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

}  // namespace

bool IsHighlightMaterial(const Material* material) {
    return material && material->Name() == kHighlightMaterialName;
}

void DrawHighlightMaterial(SDL_Renderer* renderer, const Material& material, const SDL_Rect& area, const SDL_Rect& view,
                           Color color) {
    if (!renderer || area.w <= 0 || area.h <= 0 || view.w <= 0 || view.h <= 0 || color.a <= 0) return;
    float scaleX = material.GetFloat("_ScaleX");
    float scaleY = material.GetFloat("_ScaleY");
    // Without a scale the view's aspect stands in: rx / scaleX * view.w then comes to rx * view.h,
    // the same unit as ry, so equal radii give a circle.
    if (scaleX <= 0) scaleX = static_cast<float>(view.w) / static_cast<float>(view.h);
    if (scaleY <= 0) scaleY = 1;
    std::vector<Hole> holes;
    for (const char* n : {"1", "2"}) {
        std::string suffix = n;
        float rx = material.GetFloat("_RadiusX" + suffix);
        float ry = material.GetFloat("_RadiusY" + suffix);
        // One radius of zero or less is enough to drop the hole, which also keeps the divisions
        // below defined.
        if (rx <= 0 || ry <= 0) continue;
        float px = material.GetFloat("_PosX" + suffix);
        float py = material.GetFloat("_PosY" + suffix);
        // Radii come in height units of the view: back to viewport fractions, then to pixels.
        holes.push_back({view.x + px * view.w, view.y + (1 - py) * view.h, rx / scaleX * view.w, ry / scaleY * view.h});
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
    if (holes.empty()) {
        SDL_RenderFillRect(renderer, &area);
        return;
    }
    std::vector<SDL_Rect> spans;
    // Two separate chords cut a row into at most three spans.
    spans.reserve(static_cast<size_t>(area.h) * 3);
    for (int row = area.y; row < area.y + area.h; ++row) {
        float y = static_cast<float>(row) + 0.5f;
        std::array<std::pair<float, float>, 2> cut{};
        int cuts = 0;
        for (const Hole& hole : holes) {
            float dy = (y - hole.y) / hole.ry;
            // The row misses this ellipse or just touches it; past this test the square root's
            // argument is positive.
            if (dy * dy >= 1) continue;
            float half = hole.rx * std::sqrt(1 - dy * dy);
            cut[cuts++] = {hole.x - half, hole.x + half};
        }
        // The loop below moves from left to right, so the chords must come in that order.
        if (cuts == 2 && cut[1].first < cut[0].first) std::swap(cut[0], cut[1]);
        // Overlapping or touching chords become one, such as 30..50 and 40..70 into 30..70.
        if (cuts == 2 && cut[1].first <= cut[0].second) {
            cut[0].second = std::max(cut[0].second, cut[1].second);
            cuts = 1;
        }
        int from = area.x;
        const int end = area.x + area.w;
        for (int i = 0; i < cuts; ++i) {
            int left = std::clamp(static_cast<int>(std::lround(cut[i].first)), area.x, end);
            int right = std::clamp(static_cast<int>(std::lround(cut[i].second)), area.x, end);
            // With an area from 0 to 100 and a chord 30..50 this adds 0..30, and the line after
            // the loop adds 50..100.
            if (left > from) spans.push_back({from, row, left - from, 1});
            from = std::max(from, right);
        }
        if (end > from) spans.push_back({from, row, end - from, 1});
    }
    // The spans do not overlap, so a translucent colour is blended once per pixel.
    if (!spans.empty()) SDL_RenderFillRects(renderer, spans.data(), static_cast<int>(spans.size()));
}

}  // namespace engine
