// Streak and food-truck warnings of a level's windows, and the continue windows' decline.
#include "ui/level/level_warnings.h"

#include "data/player/food_truck_data.h"
#include "data/player/game_event.h"
#include "data/player/game_event_level.h"
#include "data/player/new_player_data.h"
#include "data/player/player_progress_data.h"
#include "data/player/restaurant_data.h"
#include "kitchen/level/game_manager.h"
#include "platform/device/log.h"
#include "platform/engine/node.h"
#include "ui/level/food_truck_progress.h"
#include "ui/level/game_interface.h"
#include "ui/level/level_window.h"

using LevelWindow::Record;
using LevelWindow::Show;

// Works out from the player's record what a loss would cost beyond the level, and runs the decline
// of the continue windows on those answers. The tests change nothing and answer false without a
// record. ClosePanel tries them in a fixed order and swaps the offer for the first warning that
// applies; from there the player goes back to the offer or on to GoToLoseGamePanel, which marks
// the level finished.
bool LevelWarnings::StreakCountsThisLevel() {
    NewPlayerData* record = Record();
    if (!record || !record->progress) return false;
    const GameEvent& event = record->GameEvent();
    if (event.Type() != GAME_EVENT::STREAK || event.Current() <= 0) return false;
    const GameEventLevel level = event.GetGameEventLevel();
    const PlayerProgressData& progress = record->Progress();
    // All three indices must match, because the same level index occurs in other restaurants and
    // worlds.
    return level.world == progress.CurrentWorldIndex() && level.restaurant == progress.CurrentRestaurantIndex() &&
           level.level == progress.CurrentLevelIndex();
}

bool LevelWarnings::LossBreaksStreak() {
    NewPlayerData* record = Record();
    if (!record || !record->progress) return false;
    const GameEvent& event = record->GameEvent();
    // Stricter than StreakCountsThisLevel: the event must also be unlocked and not yet completed.
    if (!event.IsUnlocked() || event.IsEventCompleted() || event.Type() != GAME_EVENT::STREAK || event.Current() <= 0)
        return false;
    const PlayerProgressData& progress = record->Progress();
    // Only the furthest unlocked restaurant of the last unlocked world counts, so replaying an
    // earlier one gives no warning.
    const int world = progress.GetLastWorldUnlocked();
    const RestaurantData* restaurant = record->CurrentRestaurantData();
    // The null test comes first, as the last comparison reads the restaurant.
    return restaurant && progress.CurrentWorldIndex() == world &&
           progress.CurrentRestaurantIndex() == progress.GetLastRestaurantUnlockedInWorld(world) &&
           progress.CurrentLevelIndex() == restaurant->NextKeyLevelIndex();
}

bool LevelWarnings::LossSendsFoodTruckBack() {
    NewPlayerData* record = Record();
    return record && record->FoodTruckData().ShouldShowAfterExtraChancePanel();
}

void ContinueDecline::ClosePanel() {
    // The first-lose lesson points at the accept button: it is the only way on while it shows.
    if (GameInterface* ui = GameInterface::Instance.Get(); ui && ui->IsTutorialShown()) return;
    // A warning needs both its condition and its panel; with the panel missing, the decline moves
    // on to the next check. When both warnings apply, only the streak one is shown.
    if (LevelWarnings::LossBreaksStreak() && breakStreakPanel) {
        Show(breakStreakPanel, true);
        Show(window, false);
        return;
    }
    if (LevelWarnings::LossSendsFoodTruckBack() && foodTruckCheckpointPanel) {
        Show(foodTruckCheckpointPanel, true);
        if (foodTruckProgress) foodTruckProgress->UpdateFoodTruckLevelsForExtraChancePanel();
        Show(window, false);
        return;
    }
    GoToLoseGamePanel();
}

void ContinueDecline::GoToLoseGamePanel() {
    Log::Info("Continue declined");
    // This flag is all the method hands to the level manager; hiding the panel only clears the
    // screen.
    if (GameManager* manager = GameManager::Instance.Get()) manager->finishLevel = true;
    Show(panel, false);
}

void ContinueDecline::CloseBreakStreakAndOpenExtra() {
    // Close may play an animation, so the offer can reappear while the warning is still closing.
    LevelWindow::Close(breakStreakPanel);
    Show(window, true);
}

void ContinueDecline::CloseFoodTruckAndOpenExtra() {
    LevelWindow::Close(foodTruckCheckpointPanel);
    Show(window, true);
}
