// A world's card of the progress choice.
#include "core/world_progress_panel.h"

#include <algorithm>
#include <string>

#include "core/auto_localizing_text.h"
#include "core/localization.h"
#include "data/player/restaurant_data.h"
#include "data/player/world_data.h"
#include "platform/device/number_format.h"
#include "platform/engine/node.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace {

// Builds a world's card and fills it from the player's records, in two separate steps.
// BuildWorldProgressCard makes a detached node tree and stores four of its texts in the panel
// component; UpdatePanel later writes into those same texts, so until its first call they have no
// content. One walk over the restaurants' levels yields the figures of both the level line and the
// star line. The helpers lay out children by offset from the card's centre and switch off raycasts
// on what they make.
constexpr engine::Color kInk{0.35f, 0.23f, 0.12f, 1};
constexpr float kCardHeight = 300;

// A reference whose text is unset or gone is skipped, so UpdatePanel can still fill the rest.
void Set(const engine::Ref<engine::Text>& text, std::string value) {
    if (engine::Text* t = text.Get()) t->text = std::move(value);
}

engine::RectTransform* Place(engine::Node* parent, std::string name, engine::Vec2 position, engine::Vec2 size) {
    auto* rt = engine::RectTransform::Create(std::move(name), parent);
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

engine::Text* AddText(engine::Node* parent, std::string name, engine::Vec2 position, float width, float size,
                      engine::TextAnchor alignment = engine::TextAnchor::MiddleLeft) {
    auto* label = Place(parent, std::move(name), position, {width, 60})->GetNode()->AddComponent<engine::Text>();
    label->fontSize = size;
    label->color = kInk;
    label->alignment = alignment;
    label->raycastTarget = false;
    return label;
}

void AddIcon(engine::Node* parent, std::string name, std::string sprite, engine::Vec2 position) {
    auto* icon = Place(parent, std::move(name), position, {56, 56})->GetNode()->AddComponent<engine::Image>();
    icon->sprite = std::move(sprite);
    icon->raycastTarget = false;
}

}  // namespace

void WorldProgressPanel::UpdatePanel(const WorldData& world, int32_t index) {
    // Widened before the addition, so that even the largest int32_t index cannot overflow; index 0
    // shows as 1.
    Set(worldName, Localization::GetString("Label.World") + " " + std::to_string(static_cast<int64_t>(index) + 1));
    Set(coinsAmount, FormatNumber(world.Coins().Value(), "N0"));

    int restaurantsWalked = 0;
    int stars = 0;
    int lastStarred = 0;
    for (const auto& restaurant : world.Restaurants()) {
        // A null or empty restaurant must not raise the first number of the level line.
        if (!restaurant || restaurant->Levels().empty()) continue;
        ++restaurantsWalked;
        const auto& levels = restaurant->Levels();
        for (size_t i = 0; i < levels.size(); ++i) {
            int difficulty = static_cast<int>(levels[i].LevelDifficulty());
            // The difficulty value doubles as the star count; the clamp keeps a value outside 0 to
            // 3 from distorting the sum.
            stars += std::clamp(difficulty, 0, 3);
            if (difficulty >= 1) lastStarred = static_cast<int>(i);
        }
    }
    // The stored index counts from 0, hence the + 1. One restaurant with difficulties 3, 2, 0
    // gives "1-2" and 5 stars; with no stars at all it gives "1-1".
    Set(lastLevel, std::to_string(restaurantsWalked) + "-" + std::to_string(lastStarred + 1));
    Set(totalStars, std::to_string(stars));
}

std::unique_ptr<engine::Node> BuildWorldProgressCard() {
    auto root = std::make_unique<engine::Node>("WorldProgressCard");
    auto* rect = root->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({WorldProgressPanel::kCardWidth, kCardHeight});
    auto* background = root->AddComponent<engine::Image>();
    background->sprite = "UI/Panel";
    background->raycastTarget = false;

    auto* card = root->AddComponent<WorldProgressPanel>();
    engine::Node* node = root.get();
    card->worldName = AddText(node, "WorldName", {0, 100}, 480, 44, engine::TextAnchor::MiddleCenter);
    AddIcon(node, "CoinIcon", "UI/Icon/Coin", {-150, 25});
    card->coinsAmount = AddText(node, "CoinsAmount", {50, 25}, 300, 36);
    engine::Text* levelLabel = AddText(node, "LevelLabel", {-100, -45}, 200, 32, engine::TextAnchor::MiddleRight);
    // A localization key, not display words: UpdatePanel never writes this label, which is left to
    // its AutoLocalizingText.
    levelLabel->text = "Label.Level";
    levelLabel->GetNode()->AddComponent<AutoLocalizingText>();
    card->lastLevel = AddText(node, "LastLevel", {100, -45}, 160, 36);
    AddIcon(node, "StarIcon", "UI/Icon/Star", {-150, -115});
    card->totalStars = AddText(node, "TotalStars", {50, -115}, 300, 36);
    // Returning moves the ownership, not the node, so the references stored in the panel stay
    // valid.
    return root;
}
