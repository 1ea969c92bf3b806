// The refused-content screen: plain texts on a dark panel, drawn without any of the content.
#include "core/content_refusal_scene.h"

#include <memory>
#include <vector>

#include "platform/engine/node.h"
#include "platform/engine/scene_manager.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/template_layout.h"
#include "platform/ui/text.h"

namespace {

using engine::Color;

// A long reason is shortened on screen; the console has it whole.
constexpr std::size_t kShownReason = 900;

// Builds a small scene wholly in code: a camera, and a canvas whose dark panel carries a title,
// the reason and some advice. Show registers a builder under the scene name and then has the scene
// manager load that name. The builder returns the root nodes in a vector that owns them.
std::vector<std::unique_ptr<engine::Node>> BuildRefusal(const std::string& reason) {
    std::vector<std::unique_ptr<engine::Node>> roots;
    auto camera = std::make_unique<engine::Node>("Main Camera");
    camera->SetLocalPosition({0, 0, -10});
    camera->AddComponent<engine::Camera>()->orthographicSize = 6.4f;
    roots.push_back(std::move(camera));

    auto canvas = std::make_unique<engine::Node>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::RectTransform* panel = engine::Stretch(canvas.get(), "Panel");
    auto* background = panel->GetNode()->AddComponent<engine::Image>();
    background->color = {0.12f, 0.09f, 0.08f, 1};
    background->raycastTarget = false;

    engine::AddCaption(engine::Place(panel->GetNode(), "Title", {0.5f, 1}, {0, -220}, {640, 120}),
                       "The game cannot start", 46, Color::White());
    // A reason of 1000 bytes shows its first 900 followed by " ...", while one of exactly 900 is
    // shown whole.
    std::string shown = reason.size() > kShownReason ? reason.substr(0, kShownReason) + " ..." : reason;
    engine::AddCaption(engine::Place(panel->GetNode(), "Reason", {0.5f, 0.5f}, {0, -20}, {640, 640}),
                       "Its content is refused or incomplete:\n\n" + shown, 24, {1, 0.85f, 0.7f, 1},
                       engine::TextAnchor::UpperLeft);
    engine::AddCaption(engine::Place(panel->GetNode(), "Advice", {0.5f, 0}, {0, 200}, {640, 160}),
                       "Nothing was saved. Reinstall the game, or start it with --content DIR naming its content "
                       "folder.",
                       24, Color::White());
    roots.push_back(std::move(canvas));
    return roots;
}

}  // namespace

void ContentRefusalScene::Show(const std::string& reason) {
    // The builder holds its own copy of the reason, since the caller's string may be gone when the
    // scene is built. Registering comes before loading because the load goes by this name.
    engine::SceneManager::Register(kSceneName, [reason] { return BuildRefusal(reason); });
    engine::SceneManager::LoadScene(kSceneName);
}
