#pragma once
// One world's card in a progress summary: the world's name, its coins, the last level with a star and the stars
// earned there.

#include <cstdint>
#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

class WorldData;

// The template path of a card, as the progress choice's template places them.
inline constexpr const char* kWorldProgressCardTemplate = "UI/Init/WorldProgressCard";

class WorldProgressPanel : public engine::Component {
public:
    static constexpr float kCardWidth = 526;

    engine::Ref<engine::Text> worldName;
    engine::Ref<engine::Text> coinsAmount;
    engine::Ref<engine::Text> lastLevel;
    engine::Ref<engine::Text> totalStars;

    // Fills the card for the world at `index` (0 for the first world): "World 1", the coins, "restaurants walked -
    // last starred level" and the stars (each level counting 0 to 3). Restaurants without level records are
    // skipped.
    void UpdatePanel(const WorldData& world, int32_t index);
};

// A detached card: its picture, the four texts and their icons.
std::unique_ptr<engine::Node> BuildWorldProgressCard();
