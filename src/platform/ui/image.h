#pragma once
// An interface picture: a sprite by id, tinted by the graphic's colour, optionally filled only in
// part (timers, progress bars, life refills). Fill origin follows the method: Horizontal 0 left,
// 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom, 1 right, 2 top, 3 left.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/math.h"
#include "platform/ui/graphic.h"

namespace engine {

class SpriteLibrary;

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    std::string sprite;
    FillMethod fillMethod = FillMethod::None;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float FillAmount() const { return fillAmount; }
    // Kept within 0..1; a value that is not a number empties the fill.
    void SetFillAmount(float amount);
    // Sizes the image's rectangle to its sprite's natural size in pixels (nothing without a rectangle).
    void SetNativeSize();

    // A sprite's natural size in pixels: by default the game's sprites file of the content folder, read once
    // per content folder; tests may install their own. Cleared by the reset registry.
    static Vec2 NaturalSize(std::string_view sprite);
    // Starts reading the content folder's sprites file on a worker, so that the first sized image (often in
    // the middle of a level) does not stall a frame on it. The content root must be set and stay.
    static void PreloadNaturalSizes();
    // The content folder's sprite library behind those sizes (waiting for the worker if it still reads).
    static std::shared_ptr<SpriteLibrary> ContentSprites();
    static void SetNaturalSizeSource(std::function<Vec2(std::string_view)> source);

private:
    float fillAmount = 1;
};

}  // namespace engine
