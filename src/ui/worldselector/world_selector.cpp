// A world card of the carousel.
#include "ui/worldselector/world_selector.h"

#include <algorithm>
#include <cmath>

#include "core/game_controller.h"
#include "core/localization.h"
#include "core/localized_text.h"
#include "core/scene_loader.h"
#include "data/player/new_player_data.h"
#include "data/player/player_progress_data.h"
#include "platform/device/log.h"
#include "platform/engine/node.h"
#include "platform/ui/image.h"
#include "platform/ui/material.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace {
// Shows one world of the carousel as locked or unlocked, sizes it by its distance from the centre
// and travels to it when tapped. Awake reads the unlock state from the player's progress, and
// UpdateWorldInfo and OnWorldSelected go by that stored value. UpdateWorldInfo also stores the
// half screen width that UpdateScale needs, so it has to come before scaling.
PlayerProgressData* Progress() {
    GameController* gc = GameController::Instance.Get();
    return gc && gc->PlayerData() ? &gc->PlayerData()->Progress() : nullptr;
}
}  // namespace

// The state is read once: a world unlocked after this still counts as locked on this card. Without
// progress data the card is locked too.
void WorldSelector::Awake() {
    PlayerProgressData* progressData = Progress();
    m_unlocked = myWorldIndex != kComingSoon && progressData && progressData->HasUnlockedWorld(myWorldIndex);
}

// The scale falls linearly with distance and is clamped at both ends. With a half width of 500,
// scales 0.6 to 1 and d = 125, the factor is 0.75 and the result 0.9. A width of zero or less
// gives minScale and avoids the division.
float WorldSelector::ScaleFor(float d, float halfScreenWidth, float minScale, float maxScale) {
    if (halfScreenWidth <= 0) return minScale;
    return minScale + (maxScale - minScale) * std::clamp(1 - d / halfScreenWidth, 0.0f, 1.0f);
}

void WorldSelector::UpdateWorldInfo(float halfScreenWidth) {
    m_halfScreenWidth = halfScreenWidth;
    // The coming-soon card has no name key, so its text is left as it is.
    if (myWorldIndex != kComingSoon && worldName) {
        const std::string key = "WorldName." + std::to_string(myWorldIndex);
        LocalizedText::Set(worldName, [key] { return Localization::GetString(key); });
    }
    if (m_unlocked) {
        UpdateInfoPanel();
        if (worldImage) {
            worldImage->SetMaterial(nullptr);
            worldImage->color = engine::Color::White();
        }
        if (worldName) worldName->color = unlockedColor;
        if (progress) progress->SetActive(true);
        return;
    }
    if (worldImage) {
        worldImage->SetMaterial(lockedMat);
        // The renderer knows no materials: the locked look is also a grey tint.
        worldImage->color = lockedColor;
    }
    if (worldName) worldName->color = lockedColor;
    if (progress) progress->SetActive(false);
    if (photoBackground) {
        photoBackground->SetAnchoredPosition({0, 0});
        photoBackground->SetSizeDelta({0, 0});
    }
}

void WorldSelector::UpdateInfoPanel() {
    PlayerProgressData* progressData = Progress();
    if (!progressData) return;
    // A negative star count is shown as 0.
    const int stars = std::max(0, progressData->GetStarsInWorld(myWorldIndex));
    const int possible = levelsInWorld * 3;
    if (starsText) starsText->text = std::to_string(stars) + "/" + std::to_string(possible);
    // The cast keeps the fraction: 20 levels give 60 possible stars, so 45 stars fill 0.75 of the
    // bar. A world with no levels shows 0 instead of dividing by zero.
    if (worldProgress) worldProgress->SetValue(possible > 0 ? static_cast<float>(stars) / possible : 0);
    const int mastery = progressData->GetWorldDiffCompleted(myWorldIndex);
    for (size_t i = 0; i < starImages.size(); ++i) {
        // A mastery of 2 fills the images at 0 and 1 and empties the rest.
        if (starImages[i]) starImages[i]->sprite = static_cast<int>(i) < mastery ? fullStar : emptyStar;
    }
}

void WorldSelector::UpdateScale(float minScale, float maxScale) {
    // Scaling also shows the card again after Disable has hidden it.
    GetNode()->SetActive(true);
    const float d = std::fabs(GetNode()->Position().x - m_centerScreenPos);
    ChangeScale(ScaleFor(d, m_halfScreenWidth, minScale, maxScale));
}

void WorldSelector::OnWorldSelected() {
    if (!m_unlocked) {
        Log::Info(kNotUnlocked);
        return;
    }
    PlayerProgressData* progressData = Progress();
    SceneLoader* loader = SceneLoader::instance.Get();
    // Both are checked before anything is written, so a failed tap leaves the current world and
    // restaurant unchanged.
    if (!progressData || !loader) {
        Log::Warning("WorldSelector: no progress or scene loader to travel to world " + std::to_string(myWorldIndex));
        return;
    }
    progressData->SetCurrentWorldIndex(myWorldIndex, false);
    progressData->SetCurrentRestaurantToLastInWorld(myWorldIndex);
    Log::Info("WorldSelector: travelling to world " + std::to_string(myWorldIndex + 1));
    loader->LoadSceneWorld(myWorldIndex, true, false, "", "", SCENE_LOADER_MODE::DEFAULT);
}

void WorldSelector::Disable() {
    GetNode()->SetActive(false);
}

void WorldSelector::ChangeScale(float scale) {
    GetNode()->SetLocalScale({scale, scale, 1});
}

float WorldSelector::GetCurrentScale() const {
    return GetNode()->LocalScale().x;
}
