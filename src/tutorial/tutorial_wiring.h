#pragma once
// Puts the world map's lesson runner into every world-map scene as it loads: it chooses the arrival's lesson,
// holds the map's openings for it and starts it once the scene has been shown.

namespace tutorial_wiring {

// Once per engine, after the engine is made (its scene events start empty).
void Install();

}  // namespace tutorial_wiring
