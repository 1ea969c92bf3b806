// Lookups, touch points and tree listings of nodes.
#include "platform/driver/node_paths.h"

#include "platform/driver/script_parser.h"
#include "platform/engine/node.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/hit_area_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace engine {

Node* NodePaths::Find(std::string_view path) {
    if (path.empty()) return nullptr;
    Node* node = SceneManager::ActiveScene().Find(path);
    return node ? node : SceneManager::PersistentScene().Find(path);
}

std::optional<Vec2> NodePaths::ScreenPointOf(const Node& node) {
    auto* rect = node.GetComponent<RectTransform>();
    auto* canvas = node.GetComponentInParent<Canvas>();
    if (rect && canvas) return canvas->WorldToScreenPoint(node.TransformPoint(rect->LocalRect().Center()));
    Camera* camera = Camera::Main();
    if (!camera) return std::nullopt;
    Vec3 world = node.Position();
    if (auto* area = node.GetComponent<HitArea2D>()) {
        world = node.TransformPoint(area->offset);
    } else if (auto* sprite = node.GetComponent<SpriteRenderer>()) {
        // Only a picture of a set size says where its middle is; a natural-size one is taken at its pivot.
        Vec2 fromPivot = {(0.5f - sprite->pivot.x) * sprite->size.x, (0.5f - sprite->pivot.y) * sprite->size.y};
        world = node.TransformPoint(fromPivot);
    }
    return camera->WorldToScreenPoint(world).XY();
}

void NodePaths::TreeLines(const Node& node, int depth, std::vector<std::string>& out) {
    std::string line(static_cast<size_t>(depth) * 2, ' ');
    line += node.Name();
    if (!node.ActiveSelf()) line += " [inactive]";
    // Appended piece by piece: g++ 12 at -O3 misreads a literal added to a temporary string as an overlapping copy.
    if (auto* text = node.GetComponent<Text>()) {
        line += ' ';
        line += ScriptParser::QuoteText(text->PlainText());
    }
    out.push_back(std::move(line));
    for (int i = 0; i < node.ChildCount(); ++i) TreeLines(*node.Child(i), depth + 1, out);
}

}  // namespace engine
