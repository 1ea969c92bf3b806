#pragma once
// Nodes by their name paths from the scene roots ("Canvas/Panel/PlayButton"), across the active scene and then
// the persistent one; where a finger touches a node; and the node tree as lines of text.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"

namespace engine {

class Node;

class NodePaths {
public:
    // Null when neither scene has a node at that path.
    static Node* Find(std::string_view path);
    // Screen pixels of the centre of the node's rectangle on its canvas, else (through the main camera) of
    // its hit area or its picture, else of its position; nullopt when it is on no canvas and no main camera
    // sees the world.
    static std::optional<Vec2> ScreenPointOf(const Node& node);
    // One line per node, depth first: two spaces per level below `depth`, the name, " [inactive]" when the
    // node itself is switched off, and the text it shows in quotes when it has a Text.
    static void TreeLines(const Node& node, int depth, std::vector<std::string>& out);
};

}  // namespace engine
