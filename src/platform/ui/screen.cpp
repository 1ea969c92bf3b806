// Screen size state, reset to a portrait phone screen between tests.
#include "platform/ui/screen.h"

#include <algorithm>
#include <string>

#include "platform/device/log.h"
#include "platform/engine/reset_registry.h"

namespace engine {

namespace {
// Keeps the window's size and density in one shared state and fits the layout's area into that
// size. A refused size leaves the previous one in place, so ViewRect works with at least 1 pixel
// each way.
struct State {
    int width = static_cast<int>(Screen::kLayoutWidth);
    int height = static_cast<int>(Screen::kLayoutHeight);
    float dpi = 0;
};

State& Get() {
    static State state;
    static int token = ResetRegistry::Register([] { state = State{}; });
    (void)token;
    return state;
}
}  // namespace

int Screen::Width() {
    return Get().width;
}
int Screen::Height() {
    return Get().height;
}

void Screen::SetSize(int width, int height) {
    if (width < 1 || height < 1) {
        Log::Warning("Screen size " + std::to_string(width) + "x" + std::to_string(height) + " refused.");
        return;
    }
    Get().width = width;
    Get().height = height;
}

float Screen::Dpi() {
    return Get().dpi;
}
void Screen::SetDpi(float dpi) {
    Get().dpi = std::max(0.0f, dpi);
}

Rect Screen::ViewRect() {
    float w = static_cast<float>(Width());
    float h = static_cast<float>(Height());
    // The smaller ratio lets both sides fit. A 1440 x 1280 window gives ratios 2 and 1, so the
    // area is 720 x 1280 starting at x 360, y 0.
    float scale = std::min(w / kLayoutWidth, h / kLayoutHeight);
    float vw = kLayoutWidth * scale;
    float vh = kLayoutHeight * scale;
    return {(w - vw) / 2, (h - vh) / 2, vw, vh};
}

}  // namespace engine
