// The level's number and stars beside the top bar.
#include "ui/level/level_banner.h"

#include <algorithm>

#include "core/localization.h"
#include "data/content/event_level.h"
#include "data/content/food_truck_levels.h"
#include "data/content/level_difficulty_so.h"
#include "data/player/food_festival_data.h"
#include "data/player/food_truck_data.h"
#include "data/player/level_data.h"
#include "data/player/new_player_data.h"
#include "data/player/player_progress_data.h"
#include "kitchen/level/game_manager.h"
#include "platform/device/log.h"
#include "platform/engine/node.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/text.h"
#include "ui/level/level_window.h"

namespace {
// Writes the banner's title and stars from the player's record and the level manager's current
// level. Refresh takes the event or the normal branch; it runs at Start and again on each language
// change while the banner is enabled. The normal branch reads the player's progress, while the
// event branch hides the star row and takes its number from the event's own data. After the first
// Refresh, Start runs Resize, which hides the title for a few frames and brings it back.
std::string Title(int number) {
    return Localization::GetString("Label.Level") + " " + std::to_string(number);
}
// The level's number in its tour. While it is played the record holds its checkpoint as the current level, so the
// level's own place in the tour comes first.
int TourLevelNumber(const FoodTruckData& tour, const LevelDifficultySO* level) {
    // If the tour's levels are of another type, or the level is not among them, the record's
    // current level is used instead.
    if (const auto* levels = dynamic_cast<const FoodTruckLevels*>(tour.FoodTruckLevels())) {
        const auto& chain = levels->Levels();
        const auto at = std::find(chain.begin(), chain.end(), level);
        // The offset counts from zero: the third level of the chain is at offset 2 and reads 3.
        if (at != chain.end()) return static_cast<int>(at - chain.begin()) + 1;
    }
    return tour.CurrentLevel() + 1;
}
}  // namespace

void LevelBanner::Start() {
    // The text has to be final before Resize starts, since the layout is measured around it.
    Refresh();
    StartRoutine(Resize());
}

void LevelBanner::OnEnable() {
    // The handler captures this, so it must not outlive the enabled banner; OnDisable drops it.
    languageChanged = Localization::onLanguageChanged.Add([this](SystemLanguage) { Refresh(); });
}

void LevelBanner::OnDisable() {
    languageChanged.Reset();
}

void LevelBanner::Refresh() {
    GameManager* manager = GameManager::Instance.Get();
    const LevelDifficultySO* level = manager ? manager->currentLevel : nullptr;
    // A null eventLevel is what marks a normal level; having no level at all also takes the normal
    // branch.
    if (level && level->eventLevel) {
        UpdateEventLevel();
    } else {
        UpdateNormalLevel();
    }
}

void LevelBanner::UpdateNormalLevel() {
    NewPlayerData* record = LevelWindow::Record();
    // The progress pointer is tested before Progress() is used as a reference.
    if (!record || !record->progress) return;
    const PlayerProgressData& progress = record->Progress();
    // Set before the lookup below, so the title is right even when the level's data is missing and
    // the stars stay as they were.
    if (levelTittle) levelTittle->text = Title(progress.CurrentLevelIndex() + 1);
    const LevelData* played = progress.GetLevel(progress.CurrentWorldIndex(), progress.CurrentRestaurantIndex(),
                                                progress.CurrentLevelIndex());
    if (!played) {
        Log::Error("LvlData is null");
        return;
    }
    // The difficulty's number serves as the count of stars won, which is also the index of the
    // next star to win.
    const int difficulty = static_cast<int>(played->LevelDifficulty());
    // A level with every star won shows them all won, not a fourth to win.
    UpdateStars(difficulty >= static_cast<int>(LEVEL_DIFFICULTY::THREE_STAR) ? static_cast<int>(stars.size())
                                                                             : difficulty);
}

void LevelBanner::UpdateStars(int difficulty) {
    for (size_t i = 0; i < stars.size(); ++i) {
        if (!stars[i]) continue;
        const int at = static_cast<int>(i);
        // With three stars and a difficulty of 1, star 0 is won, star 1 is the one to play and
        // star 2 is blocked. A difficulty equal to the number of stars leaves none to play.
        stars[i]->sprite = at < difficulty ? levelCompletedIcon : at == difficulty ? levelToPlayIcon : levelBlockedIcon;
        stars[i]->GetNode()->SetActive(true);
    }
}

void LevelBanner::UpdateEventLevel() {
    if (layout) {
        layout->padding.right = kEventLevelPadding;
        // The title stands over its stars, not beside them: padded on both sides it stays in the middle.
        layout->padding.left = kEventLevelPadding;
    }
    if (!stars.empty() && stars.front()) {
        // Hiding the shared parent takes all the stars away at once.
        if (engine::Node* row = stars.front()->GetNode()->Parent()) row->SetActive(false);
    }
    NewPlayerData* record = LevelWindow::Record();
    GameManager* manager = GameManager::Instance.Get();
    const LevelDifficultySO* level = manager ? manager->currentLevel : nullptr;
    // The padding and the star row are already set by now, so they suit an event level even when
    // no title can be written.
    if (!record || !level || !level->eventLevel || !levelTittle) return;
    switch (level->eventLevel->Type()) {
        case EVENT_TYPE::FOODTRUCK:
            levelTittle->text = Title(TourLevelNumber(record->FoodTruckData(), level));
            break;
        case EVENT_TYPE::FOOD_FESTIVAL:
            levelTittle->text = Title(record->FoodFestivalData().GetLevelIndex(level) + 1);
            break;
        case EVENT_TYPE::SEASONAL:
            levelTittle->text = Title(TourLevelNumber(record->SeasonalEventData(), level));
            break;
        default:
            break;
    }
}

engine::Routine LevelBanner::Resize() {
    engine::Node* title = levelTittle ? levelTittle->GetNode() : nullptr;
    if (!title) co_return;
    title->SetActive(false);
    for (int frame = 0; frame < 3; ++frame) co_await engine::Wait::NextFrame();
    // The pointer is tested again because frames have passed since the title was hidden.
    if (levelTittle) levelTittle->GetNode()->SetActive(true);
}
