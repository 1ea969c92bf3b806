#pragma once
// A picture in the kitchen's world space (stations, plates, customers, world timers), drawn through
// the main camera. The sprite is a picture id of the sprite library; size is in world units, or the
// sprite's natural size (pixels at kPixelsPerUnit) while it is zero. Pictures are drawn by sorting
// layer, then order within the layer, then tree order; a later one covers an earlier one. The fill
// options work as on interface images, so a cooker's timer ring can live in the world too.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/ui/image.h"

namespace engine {

class SpriteRenderer : public Component {
public:
    // Sprite pixels per world unit at the natural size.
    static constexpr float kPixelsPerUnit = 100;

    std::string sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    int sortingLayer = 0;
    int sortingOrder = 0;
    // World units before the node's scale; zero on an axis takes the sprite's natural size there.
    Vec2 size;
    // Where the node's position sits in the picture: (0.5, 0.5) the centre, (0.5, 0) the bottom.
    Vec2 pivot{0.5f, 0.5f};

    FillMethod fillMethod = FillMethod::None;
    int fillOrigin = 0;
    bool fillClockwise = true;

    float FillAmount() const { return fillAmount; }
    // Kept within 0..1; a value that is not a number empties the fill.
    void SetFillAmount(float amount);

    // The drawn size in world units (before the node's scale) for a sprite of that natural size in pixels.
    Vec2 WorldSize(Vec2 naturalPixels) const;

private:
    float fillAmount = 1;
};

}  // namespace engine
