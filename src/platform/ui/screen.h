#pragma once
// The window's size in pixels and the portrait area the game draws in. Screen points are pixels with
// the origin at the lower left corner (the window layer flips its top-left mouse positions). The
// layout is a 720 x 1280 portrait phone screen; on a screen of another shape it keeps its aspect and
// is centred, with bars on the two free sides (see Canvas for how points map to canvas units).

#include "platform/engine/math.h"

namespace engine {

class Screen {
public:
    static constexpr float kLayoutWidth = 720;
    static constexpr float kLayoutHeight = 1280;

    static int Width();
    static int Height();
    // Set by the window when it opens or resizes, and by tests; sizes below 1 pixel are refused.
    static void SetSize(int width, int height);
    // Dots per inch; 0 when the device does not say.
    static float Dpi();
    static void SetDpi(float dpi);

    // The largest centred rectangle of the layout's aspect, in pixels: where cameras draw.
    static Rect ViewRect();
};

}  // namespace engine
