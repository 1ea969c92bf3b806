#pragma once
// Puts the world map's lesson runner into every world-map scene as it loads: it chooses the arrival's lesson,
// holds the map's openings for it and starts it once the scene has been shown.

class ContentDatabase;

namespace tutorial_wiring {

// Once per engine, after the engine is made (its scene events start empty).
// `content` holds the lessons' reward bundles; the game's content when none is given.
void Install(const ContentDatabase* content = nullptr);

}  // namespace tutorial_wiring
