#pragma once
// The world map scenes, one per world of the content ("World1" is world 0): a camera, the input dispatcher and a
// portrait canvas with the map (a background and the world's restaurants) and the scene controller, which creates
// the world interface from its template (the hearts and keys line and the restaurant panel with the chosen level
// and Play). Paths of the built tree, for bots and tests: "Canvas/Map/Restaurant<i>", and under the interface
// "Canvas/WorldInterface/RestaurantPanel/Levels/Incomplete/PlayButton", ".../Unlock/UnlockButton",
// "Canvas/WorldInterface/RestaurantPanel/CloseButton".

#include <memory>
#include <string>
#include <vector>

class ContentDatabase;

namespace engine {
class Node;
}

class WorldMapScene {
public:
    static constexpr const char* kCanvas = "Canvas";

    // Registers the interface's template and every world's map under its scene name; the content must outlive
    // every load.
    static void Register(const ContentDatabase& content);
    // The map of world `worldIndex` (0-based); a world the content lacks gives a map with no restaurants.
    static std::vector<std::unique_ptr<engine::Node>> Build(const ContentDatabase& content, int worldIndex);
    // "World" + (worldIndex + 1).
    static std::string SceneName(int worldIndex);
};
