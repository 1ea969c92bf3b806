#pragma once
// The "WorldSelector" scene: the world carousel over its background, with one card template per world of the
// content and the coming-soon card, the arrows, a passing balloon and the place of the world-selection lesson;
// and the world map's button that opens it.

#include <memory>
#include <string>
#include <vector>

class ContentDatabase;

namespace engine {
class Node;
}

class WorldSelectorScene {
public:
    static constexpr const char* kSceneName = "WorldSelector";
    // The card templates: "UI/WorldSelector/World0", ... and the coming-soon card.
    static std::string CardTemplate(int worldIndex);
    static constexpr const char* kComingSoonTemplate = "UI/WorldSelector/ComingSoon";

    // Registers the scene and the card templates.
    static void Register(const ContentDatabase& content);
    static std::vector<std::unique_ptr<engine::Node>> Build(const ContentDatabase& content);

    // The map's world button (top bar): loads this scene with saving allowed.
    static void AddWorldButton(engine::Node* bar);
    static void OpenWorldSelector();
};
