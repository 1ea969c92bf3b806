// The restaurant panel's levels section: the level to go on with and Play.
#include "ui/worldmap/restaurant_levels_details.h"

#include <algorithm>

#include "core/audio_manager.h"
#include "core/game_controller.h"
#include "core/localization.h"
#include "core/localized_text.h"
#include "core/scene_loader.h"
#include "core/window_closer.h"
#include "data/content/level_difficulty_so.h"
#include "data/content/level_so.h"
#include "data/content/restaurant_so.h"
#include "data/player/game_event.h"
#include "data/player/level_data.h"
#include "data/player/new_player_data.h"
#include "data/player/player_energy_data.h"
#include "data/player/player_progress_data.h"
#include "data/player/restaurant_data.h"
#include "liveops/achievements/achievement_manager.h"
#include "platform/device/log.h"
#include "platform/engine/node.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/worldmap/world_menu_controller.h"

engine::StaticEvent<const std::string&> RestaurantLevelsDetails::OnInsufficientLives;
engine::StaticEvent<> RestaurantLevelsDetails::OnInstantiateLevels;

namespace {

NewPlayerData* Player() {
    return GameController::Instance ? GameController::Instance->PlayerData() : nullptr;
}

// The level's state in the current restaurant; -1 (locked) without a record.
int StateOf(const PlayerProgressData& progress, int level) {
    const LevelData* data = progress.GetLevel(level);
    return data ? static_cast<int>(data->LevelDifficulty()) : -1;
}

LevelDifficultySO* DifficultyAt(const LevelSO* level, int index) {
    if (!level || index < 0 || index >= static_cast<int>(level->levelDifficulty.size())) return nullptr;
    return level->levelDifficulty[index];
}

std::string WithValue(std::string_view key, const std::string& value) {
    std::string text = Localization::GetString(key);
    const size_t at = text.find("{0}");
    return at == std::string::npos ? text : text.replace(at, 3, value);
}

void PlayUi(const std::shared_ptr<const engine::AudioClip>& clip) {
    if (clip && AudioManager::Instance) AudioManager::Instance->PlayUiClip(clip);
}

std::string Flag(std::string_view text, bool value) {
    std::string line(text);
    line += value ? "True" : "False";
    return line;
}

void Show(engine::Node* node, bool shown) {
    if (node) node->SetActive(shown);
}

}  // namespace

void RestaurantLevelsDetails::UpdateLevel(LevelSO* data, int currentState, int levelNumber, int childNumber) {
    if (!data) return;
    data->unlockKeys = levelNumber - 1;
    NewPlayerData* player = Player();
    RestaurantData* restaurant = player ? player->CurrentRestaurantData() : nullptr;
    if (!restaurant || currentState < 0 || currentState > 2) return;
    for (int d = currentState; d <= 2; ++d) {
        const LevelDifficultySO* difficulty = DifficultyAt(data, d);
        if (difficulty && difficulty->ticketLevel) restaurant->SetNextKey(childNumber);
    }
}

void RestaurantLevelsDetails::FillLevelsProgress(const std::vector<LevelSO*>& restaurantLevels,
                                                 int firstLevelIndexInWorld, bool /*findKey*/, int /*levelWithKey*/,
                                                 int overrideSelectLevel, bool /*openForEvent*/) {
    GameController* gc = GameController::Instance.Get();
    NewPlayerData* player = Player();
    if (!gc || !player) return;
    openingLevelsPanel = true;
    totalKeysInRestaurant = -1;
    currentRestaurantLevels = restaurantLevels;
    currentDisplayedLevels = firstLevelIndexInWorld;
    gc->JustWonGame = false;
    PlayerProgressData& progress = player->Progress();
    RestaurantData* restaurant = progress.CurrentRestaurantData();

    const int levelCount = static_cast<int>(restaurantLevels.size());
    lastLevelUnlockIndex = 0;
    int current = 0;
    for (int i = 0; i < levelCount; ++i) {
        const int state = StateOf(progress, i);
        UpdateLevel(restaurantLevels[i], state, firstLevelIndexInWorld + i + 1, i);
        ++lastLevelUnlockIndex;
        // The first plate level still locked is the last one shown.
        if (restaurantLevels[i] && restaurantLevels[i]->plateLevel && state == -1) break;
        if (state >= 0) current = i;
    }

    const int keys = progress.GetKeys();
    const int selected = restaurant ? restaurant->SelectedLevel() : 0;
    if (overrideSelectLevel != -1) {
        currentIndex = overrideSelectLevel;
    } else if (keys == lastLevelUnlockIndex - 1) {
        currentIndex = keys;
    } else if (StateOf(progress, current) >= 3) {
        const int farm = restaurant ? restaurant->GetCurrentRestaurantFarmLevel() : -1;
        if (StateOf(progress, selected) < 3) {
            currentIndex = selected;
        } else {
            currentIndex = farm != -1 ? farm : current;
        }
    } else {
        currentIndex = StateOf(progress, selected) < 3 ? current : selected;
    }

    // Every level shown with keys still missing: the final button follows the last level.
    bool finalButton = false;
    if (lastLevelUnlockIndex == levelCount) {
        const int total = GetTotalKeysInRestaurant();
        if (keys < total || (gc->JustWonKey && keys == total)) {
            finalButton = true;
            ++lastLevelUnlockIndex;
        }
    }
    // The key won by the last level needs no flight here; the level just played stays in front.
    if (gc->JustWonKey) {
        gc->JustWonKey = false;
        if (overrideSelectLevel != -1) currentIndex = current;
    }
    if (currentIndex < 0 || currentIndex >= lastLevelUnlockIndex) {
        Log::Warning("RestaurantLevelsDetails: level " + std::to_string(currentIndex) + " is not shown, showing " +
                     std::to_string(current));
        currentIndex = current;
    }

    if (finalButton && currentIndex == levelCount) {
        FillFinalLevelInfo(currentIndex);
    } else {
        if (overrideSelectLevel != -1 && restaurant) restaurant->SetSelectedLevel(currentIndex);
        FillLevelInfo(restaurantLevels[currentIndex], currentIndex);
    }
    OnInstantiateLevels.Raise();
    openingLevelsPanel = false;
}

void RestaurantLevelsDetails::UpdateRestaurantLevels() {
    const int first = currentDisplayedLevels;
    currentDisplayedLevels = -1;
    const std::vector<LevelSO*> levels = currentRestaurantLevels;
    FillLevelsProgress(levels, first, false, -1, currentIndex, false);
}

void RestaurantLevelsDetails::ShowArea(engine::Node* area) {
    for (engine::Node* each : {incompleteLevel, completeLevel, unlockLevel}) Show(each, each == area);
}

void RestaurantLevelsDetails::ShowHeader(int levelNumber, int state) {
    LocalizedText::Set(levelNumberText, [levelNumber] {
        return levelNumber > 0 ? Localization::GetString("Label.Level") + " " + std::to_string(levelNumber) : "";
    });
    for (size_t s = 0; s < levelStars.size(); ++s) {
        if (!levelStars[s]) continue;
        levelStars[s]->GetNode()->SetActive(levelNumber > 0);
        levelStars[s]->sprite = static_cast<int>(s) < state ? starSprite : emptyStarSprite;
    }
}

void RestaurantLevelsDetails::FillLevelInfo(LevelSO* data, int child) {
    NewPlayerData* player = Player();
    if (!player) return;
    PlayUi(levelTapClip);
    currentIndex = child;
    PlayerProgressData& progress = player->Progress();
    progress.SetCurrentLevelIndex(child);
    const LevelData* levelProgress = progress.GetLevel(child);
    currentDifficulty = levelProgress ? static_cast<int>(levelProgress->LevelDifficulty()) : -1;
    ShowHeader(currentDisplayedLevels + child + 1, currentDifficulty);

    const RestaurantData* restaurant = progress.CurrentRestaurantData();
    if (currentDifficulty == 3) {
        if (restaurant && child == restaurant->GetCurrentRestaurantFarmLevel()) {
            RenderIncompleteDetails(levelProgress, true);
            ShowArea(incompleteLevel);
        } else {
            ShowArea(completeLevel);
        }
    } else if (currentDifficulty == -1 && data && data->plateLevel) {
        RenderUnlockDetails();
        ShowArea(unlockLevel);
    } else {
        RenderIncompleteDetails(levelProgress, false);
        ShowArea(incompleteLevel);
    }
}

void RestaurantLevelsDetails::FillFinalLevelInfo(int childNumber) {
    NewPlayerData* player = Player();
    if (!player) return;
    PlayUi(levelTapClip);
    currentIndex = childNumber;
    currentDifficulty = -1;
    ShowHeader(0, 0);
    if (neededKeys) {
        neededKeys->text =
            std::to_string(player->Progress().GetKeys()) + "/" + std::to_string(GetTotalKeysInRestaurant());
    }
    ShowArea(unlockLevel);
}

void RestaurantLevelsDetails::RenderIncompleteDetails(const LevelData* levelProgress, bool isFarmLevel) {
    GameController* gc = GameController::Instance.Get();
    if (gc) gc->SetIsFarmLevel(isFarmLevel);
    if (currentIndex < 0 || currentIndex >= static_cast<int>(currentRestaurantLevels.size()) || !levelProgress ||
        static_cast<int>(levelProgress->LevelDifficulty()) < 0) {
        return;
    }
    NewPlayerData* player = Player();
    const RestaurantData* restaurant = player ? player->CurrentRestaurantData() : nullptr;
    const int difficulty = isFarmLevel && restaurant ? restaurant->GetCurrentRestaurantFarmDiff()
                                                     : static_cast<int>(levelProgress->LevelDifficulty());
    currSelDiff = DifficultyAt(currentRestaurantLevels[currentIndex], difficulty);
    if (!currSelDiff) return;

    Show(customerGoal, true);
    if (currSelDiff->numberCustomers >= 1 && customersAmount) {
        LocalizedText::Set(customersAmount, [n = std::to_string(currSelDiff->numberCustomers)] {
            return WithValue("Objective.NumberCustomers", n);
        });
    }
    if (currSelDiff->time > 0) {
        Show(timeGoal, true);
        Show(customerGoal, false);
        LocalizedText::Set(timeAmount, [n = std::to_string(static_cast<int>(currSelDiff->time))] {
            return WithValue("Objective.Time", n);
        });
    } else {
        Show(timeGoal, false);
    }
    Show(coinGoal, currSelDiff->coins >= 1);
    if (currSelDiff->coins >= 1 && coinAmount) {
        LocalizedText::Set(coinAmount,
                           [n = std::to_string(currSelDiff->coins)] { return WithValue("Objective.Coins", n); });
    }
    Show(dishGoal, currSelDiff->dishes >= 1);
    if (currSelDiff->dishes >= 1 && dishAmount) {
        dishAmount->text = WithValue("Objective.Dishes", std::to_string(currSelDiff->dishes));
    }
    Show(likesGoal, currSelDiff->likes >= 1);
    if (currSelDiff->likes >= 1 && likesAmount) {
        likesAmount->text = WithValue("Objective.Likes", std::to_string(currSelDiff->likes));
    }
}

void RestaurantLevelsDetails::RenderUnlockDetails() {
    NewPlayerData* player = Player();
    if (!player || !neededKeys || currentIndex < 0 || currentIndex >= static_cast<int>(currentRestaurantLevels.size()))
        return;
    const LevelSO* level = currentRestaurantLevels[currentIndex];
    neededKeys->text =
        std::to_string(player->Progress().GetKeys()) + "/" + std::to_string(level ? level->unlockKeys : 0);
}

void RestaurantLevelsDetails::UnlockButtonAction() {
    NewPlayerData* player = Player();
    if (!player) return;
    PlayUi(playTapClip);
    // The final button and a level whose keys are missing have nothing to open: the keys are won on levels.
    if (currentIndex < 0 || currentIndex >= static_cast<int>(currentRestaurantLevels.size())) return;
    const LevelSO* level = currentRestaurantLevels[currentIndex];
    RestaurantData* restaurant = player->CurrentRestaurantData();
    if (!level || !restaurant || player->Progress().GetKeys() < level->unlockKeys) return;
    if (restaurant->UnlockLevel(currentIndex)) UpdateRestaurantLevels();
}

int RestaurantLevelsDetails::GetTotalKeysInRestaurant() {
    if (totalKeysInRestaurant != -1) return totalKeysInRestaurant;
    NewPlayerData* player = Player();
    if (!player || !m_wmc) return 0;
    const std::vector<RestaurantSO*>& restaurants = m_wmc->RestaurantsSO();
    const int last = std::min(player->Progress().CurrentRestaurantIndex(), static_cast<int>(restaurants.size()) - 1);
    int total = 0;
    for (int r = 0; r <= last; ++r) {
        if (!restaurants[r]) continue;
        for (const LevelSO* level : restaurants[r]->restaurantLevels) {
            if (!level) continue;
            for (const LevelDifficultySO* difficulty : level->levelDifficulty)
                total += difficulty && difficulty->ticketLevel;
        }
    }
    totalKeysInRestaurant = total;
    return total;
}

void RestaurantLevelsDetails::PlaySelectedLevel() {
    GameController* gc = GameController::Instance.Get();
    NewPlayerData* player = Player();
    if (currentDifficulty < 0 || !gc || !player) return;
    PlayUi(playTapClip);
    PlayerEnergyData& energy = player->EnergyData();
    if (energy.CurrentEnergy() <= 0) {
        if (windowCloser) windowCloser->CloseWindow();
        OnInsufficientLives.Raise(kInsufficientLivesSource);
        return;
    }
    PlayerProgressData& progress = player->Progress();
    const LevelSO* level = currentIndex >= 0 && currentIndex < static_cast<int>(currentRestaurantLevels.size())
                               ? currentRestaurantLevels[currentIndex]
                               : nullptr;
    const bool farmReplay = currentDifficulty == 3;
    LevelDifficultySO* toPlay =
        DifficultyAt(level, farmReplay ? progress.GetFarmLevelForCurrent().second : currentDifficulty);
    if (!toPlay || !gc->currentRestaurant) {
        Log::Error("RestaurantLevelsDetails: level " + std::to_string(currentIndex) + " has no difficulty " +
                   std::to_string(currentDifficulty) + " to play");
        return;
    }
    energy.SetCurrentEnergy(energy.CurrentEnergy() - 1, false);
    progress.SetCurrentLevelIndex(currentIndex);
    if (farmReplay) {
        Log::Info(Flag("BUGFULLRESTAURANT playingForLastKey before: ", gc->PlayingForLastKey));
        gc->PlayingForLastKey = false;
        Log::Info(Flag("BUGFULLRESTAURANT playingForLastKey after: ", gc->PlayingForLastKey));
    } else {
        gc->PlayingForLastKey = GetTotalKeysInRestaurant() == progress.GetKeys() + 1 && toPlay->ticketLevel;
    }
    gc->currentLevel = toPlay;
    player->GameEvent().CheckSubscribe(false);
    if (AchievementManager::Instance) AchievementManager::Instance->SetEnableAddAchievement(true);
    const std::string& scene = gc->currentRestaurant->sceneName;
    if (!SceneLoader::instance) {
        Log::Error("RestaurantLevelsDetails: no scene loader to load " + scene);
        return;
    }
    SceneLoader::instance->LoadScene(scene, true, false, "", "", SCENE_LOADER_MODE::DEFAULT);
    if (!farmReplay) Log::Info(scene);
}
