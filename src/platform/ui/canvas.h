#pragma once
// The root of an interface tree: a screen overlay laid out at a reference resolution (a 720 x 1280
// portrait phone screen by default). Canvas units map to screen pixels by one scale factor, the
// largest that fits the whole canvas on the screen; the canvas is centred, so a wide screen shows bars
// left and right and a tall one above and below:
//     canvas point = (screen point - bar offset) / scale factor, with both origins at the lower left,
//     scale factor = min(screen width / reference width, screen height / reference height),
//     bar offset = ((screen width - reference width * scale) / 2, (screen height - reference height * scale) / 2).
// A root canvas fills that area and sits at its centre, so its elements' world positions are canvas
// units (keep a canvas's parents at the origin). Among root canvases a higher sort order is drawn on
// top, and the later enabled one on equal orders. A canvas inside another is part of its parent's
// tree; disabling any canvas hides its subtree and takes it out of hit tests.

#include <vector>

#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"

namespace engine {

// A canvas is its node's rectangle: its node needs no other RectTransform.
class Canvas : public RectTransform {
public:
    explicit Canvas(Vec2 referenceResolution = {Screen::kLayoutWidth, Screen::kLayoutHeight});

    int sortOrder = 0;

    Vec2 ReferenceResolution() const { return referenceResolution; }
    void SetReferenceResolution(Vec2 resolution);
    // Screen pixels per canvas unit (of the root canvas).
    float ScaleFactor() const;
    Vec2 ScreenToCanvasPoint(Vec2 screen) const;
    Vec2 CanvasToScreenPoint(Vec2 canvasPoint) const;
    // Between screen pixels and the world space the interface's nodes live in.
    Vec3 ScreenToWorldPoint(Vec2 screen) const;
    Vec2 WorldToScreenPoint(Vec3 world) const;

    bool IsRoot() const;
    // The outermost canvas this one belongs to (itself when it is a root).
    const Canvas* RootCanvas() const;
    // Enabled root canvases, the one drawn on top first.
    static std::vector<Canvas*> RootCanvases();

protected:
    Rect FallbackParentRect() const override;
    // A root canvas takes its place over the whole canvas area.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Vec2 referenceResolution;
    long enableSerial = 0;
};

}  // namespace engine
