#pragma once
// The kitchen scenes as content: a file under content/scenes names its scene and lays out, in world units seen by
// an orthographic camera, the room, the doors customers come in by, the seats and their tables, the bin, the pools'
// holders, the canvases and the zones with their stations, in the order of the restaurant's zones. Register puts
// the scene's builder under that name with engine::SceneManager; each load builds the stations' nodes and
// components and wires their fields. Station timers live on an overlay canvas at their station's screen place,
// where each station's interface rectangle (what lessons highlight) also is.
//
// A restaurant's own pieces are named by "kind" (zones, plates, cooker groups, cooker buttons, portion stacks under
// "stacks", pourers), and its own level manager by the scene's "manager", with "managerFields" naming the zones
// and objects it keeps (paths under Kitchen/Zones).
//
// Paths of the built tree, for bots and tests: "Kitchen/Zones/<zone>/<station>", cookers under
// "Kitchen/Zones/<zone>/<cooker zone>/", the pourer at "Kitchen/Zones/<zone>/<pourer>", holders such as
// "Kitchen/MenuParent", seats "Kitchen/Seats/Seat<i>", doors "Kitchen/Doors/Door<i>", the bin "Kitchen/Bin".

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class AnimationLibrary;
class Node;
}  // namespace engine

class ContentDatabase;

class KitchenScene {
public:
    // The first restaurant's kitchen, under the content folder.
    static constexpr std::string_view kRestaurant1File = "scenes/restaurant1.json";
    // The folder of every kitchen description, under the content folder.
    static constexpr std::string_view kScenesFolder = "scenes";
    static constexpr std::string_view kStationAnimationsFile = "animation/stations.json";
    static constexpr const char* kKitchenRoot = "Kitchen";

    // Registers the scene the file describes, with the timers' and the stations' animation content, under its name
    // and under every extra name given; false with an error line when the file or the animation content cannot be
    // read.
    static bool Register(std::string_view relativePath, const std::vector<std::string>& alsoAs = {});
    // Registers every kitchen description of the content's scenes folder. With the content, each one is also
    // registered under the event scene name of every restaurant that cooks in it, since an event level plays in
    // the restaurant's own kitchen. False when a description could not be registered (the others still are).
    static bool RegisterKitchenScenes(const ContentDatabase* content = nullptr);

    // The scene's roots from a description: camera, input dispatcher, the two canvases and the kitchen. A malformed
    // description gives the roots built so far, with an error line.
    static std::vector<std::unique_ptr<engine::Node>> Build(const nlohmann::json& description,
                                                            const engine::AnimationLibrary& animations);
};
