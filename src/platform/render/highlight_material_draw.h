#pragma once
// The tutorial spotlight's look: an image whose material bears this name is drawn as its colour over its
// rectangle except inside up to two ellipses. Each hole is centred at (_PosXn, _PosYn) in viewport points of
// the main view (0 to 1 from its lower left) with radii _RadiusXn (in units of the view's height once scaled
// by _ScaleX) and _RadiusYn; both radii 0 close the hole.

#include <SDL.h>

#include "platform/engine/math.h"

namespace engine {

class Material;

inline constexpr const char* kHighlightMaterialName = "UI/TutorialHighlight";

bool IsHighlightMaterial(const Material* material);

// Fills area (output pixels, y down) with colour, leaving the material's holes clear; view is the main view
// in output pixels (y down) that the hole positions refer to.
void DrawHighlightMaterial(SDL_Renderer* renderer, const Material& material, const SDL_Rect& area, const SDL_Rect& view,
                           Color color);

}  // namespace engine
