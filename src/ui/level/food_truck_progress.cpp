// The food-truck strip and its truck.
#include "ui/level/food_truck_progress.h"

#include <algorithm>
#include <string>

#include "data/player/food_truck_data.h"
#include "data/player/food_truck_level_set.h"
#include "data/player/new_player_data.h"
#include "platform/device/log.h"
#include "platform/engine/node.h"
#include "platform/engine/time.h"
#include "platform/ui/horizontal_or_vertical_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/level/level_window.h"

// Draws the stretch of the tour in play as a row of circles and drives a truck along it, using the
// record that EventData picks. Each of the three window methods first restores the true current
// level, because the record may be holding the checkpoint instead. They then read where the truck
// starts, change the record where the outcome asks for it, and redraw the row before the truck
// moves. The order matters: once the record has changed, the starting level can no longer be read
// from it.
FoodTruckData* FoodTruckProgress::EventData() {
    NewPlayerData* record = LevelWindow::Record();
    if (!record) return nullptr;
    if (record->FoodTruckData().IsAvailable()) return &record->FoodTruckData();
    if (record->SeasonalEventData().IsAvailable()) return &record->SeasonalEventData();
    return nullptr;
}

void FoodTruckProgress::UpdateFoodTruckLevelsForExtraChancePanel() {
    FoodTruckData* data = EventData();
    if (!data) {
        Log::Warning("FoodTruckProgress: no tour runs; the strip stays as it is");
        return;
    }
    // The level in play is drawn as the current one, then held back again below.
    data->RestoreTrueCurrentLevel();
    // Drawn before the routine starts, while the record still holds the level in play, so that
    // level's circle is not greyed.
    DrawLevels(*data);
    // One truck serves all drives, so an earlier drive must stop before a new one sets its
    // position.
    if (moving.IsRunning()) StopRoutine(moving);
    moving = StartRoutine(MoveTruckBetweenCurrentAndCheckpoint());
}

void FoodTruckProgress::UpdateFoodTruckLevelsForLosePanel() {
    FoodTruckData* data = EventData();
    if (!data) {
        Log::Warning("FoodTruckProgress: no tour runs; the strip stays as it is");
        return;
    }
    data->RestoreTrueCurrentLevel();
    // Read before the fall back, which overwrites the current level. With index 7 in play and a
    // checkpoint at index 4, the truck drives from circle 7 to circle 4, logged as levels 8 and 5.
    const int from = data->CurrentLevel();
    data->CurrentLevelToCheckpoint();
    const int to = data->CurrentLevel();
    // Drawn after the fall back, so the circles beyond the checkpoint are already grey when the
    // truck sets off.
    DrawLevels(*data);
    Log::Info("FoodTruckProgress: the truck goes back from level " + std::to_string(from + 1) + " to level " +
              std::to_string(to + 1));
    if (moving.IsRunning()) StopRoutine(moving);
    moving = StartRoutine(Drive(from, to));
}

engine::Routine FoodTruckProgress::UpdateFoodTruckLevelsForWinPanel() {
    FoodTruckData* data = EventData();
    if (!data) {
        Log::Warning("FoodTruckProgress: no tour runs; the strip stays as it is");
        return {};
    }
    data->RestoreTrueCurrentLevel();
    const int from = data->CurrentLevel();
    data->PassCurrentLevel();
    const int to = data->CurrentLevel();
    // A finished tour has no next circle: the panels swap and the caller gets an empty routine.
    if (data->Finished()) {
        if (notFinishedPanel) notFinishedPanel->SetActive(false);
        if (finishedPanel) finishedPanel->SetActive(true);
        Log::Info("FoodTruckProgress: the tour is finished");
        return {};
    }
    DrawLevels(*data);
    Log::Info("FoodTruckProgress: the truck goes on from level " + std::to_string(from + 1) + " to level " +
              std::to_string(to + 1));
    // The drive is handed to the caller and not stored in moving, so TruckMoving does not report
    // it.
    return Drive(from, to);
}

void FoodTruckProgress::DrawLevels(const FoodTruckData& data) {
    const FoodTruckLevelSet* levels = data.FoodTruckLevels();
    if (!levels) return;
    // Both ends are included: min 4 and max 8 show five circles, numbered 5 to 9.
    const int min = data.GetMinEnableLevel(), max = data.GetMaxEnableLevel();
    const int current = data.CurrentLevel();
    for (int a = 0; a < static_cast<int>(foodTruckLevels.size()); ++a) {
        FoodTruckLevel& slot = foodTruckLevels[static_cast<size_t>(a)];
        engine::Node* circle = slot.levelImg ? slot.levelImg->GetNode() : nullptr;
        // Only the stretch in play takes part in the row.
        if (circle) circle->SetActive(a >= min && a <= max);
        if (a < min || a > max || !slot.levelImg) continue;
        const bool checkpoint = levels->IsCheckpointLevel(a);
        const bool ahead = a > current;
        slot.levelImg->sprite = checkpoint ? checkpointCircle : normalCircle;
        // Passing null takes off the grey that an earlier draw may have left on a circle now
        // reached.
        slot.levelImg->SetMaterial(ahead ? greyMaterial : nullptr);
        if (slot.levelTxt) {
            slot.levelTxt->text = std::to_string(a + 1);
            slot.levelTxt->color = ahead ? greyFontColor : checkpoint ? checkpointFontColor : normalFontColor;
        }
        if (slot.rewardBox) slot.rewardBox->SetActive(levels->HasReward(a));
    }
    if (notFinishedPanel) notFinishedPanel->SetActive(true);
    if (finishedPanel) finishedPanel->SetActive(false);
    // The difference is the number of gaps, one less than the number of circles.
    UpdateLevelsLayout(max - min);
}

void FoodTruckProgress::UpdateLevelsLayout(int n) {
    if (!levelsLayoutGroup) return;
    // A stretch of one level has no gap to spread.
    levelsLayoutGroup->spacing =
        n > 0 ? (desiredLevelsWidth - (static_cast<float>(n) * circleWidth + circleWidth)) / static_cast<float>(n)
              : 0.0f;
    levelsLayoutGroup->SetDirty();
}

engine::Node* FoodTruckProgress::Circle(int level) const {
    if (level < 0 || level >= static_cast<int>(foodTruckLevels.size())) return nullptr;
    engine::Image* image = foodTruckLevels[static_cast<size_t>(level)].levelImg;
    return image ? image->GetNode() : nullptr;
}

engine::Routine FoodTruckProgress::MoveTruckBetweenCurrentAndCheckpoint() {
    FoodTruckData* data = EventData();
    if (!data) co_return;
    // Both ends are read before CheaterProtection puts the checkpoint back into the record;
    // afterwards the truck would have no distance to drive.
    const int from = data->CurrentLevel(), to = data->GetCurrentLevelCheckpoint();
    Log::Info("FoodTruckProgress: the truck goes back from level " + std::to_string(from + 1) + " to level " +
              std::to_string(to + 1));
    // Held back again while the player decides, as at the level's start.
    data->CheaterProtection();
    co_await Drive(from, to);
}

engine::Routine FoodTruckProgress::Drive(int from, int to) {
    // Three frames, so that the row's layout has settled.
    for (int frame = 0; frame < 3; ++frame) co_await engine::Wait::NextFrame();
    engine::Node* start = Circle(from);
    engine::Node* end = Circle(to);
    // A level outside the row, or a slot without a picture, gives a null circle, and the truck
    // stays where it is.
    if (!foodTruckBubble || !start || !end) co_return;
    // The truck keeps its own height and takes the circles' across and depth.
    const float height = foodTruckBubble->Position().y;
    // The positions are taken once, so a later change to the layout does not bend the drive.
    const engine::Vec3 a = start->Position(), b = end->Position();
    foodTruckBubble->SetPosition({a.x, height, a.z});
    foodTruckBubble->SetActive(true);
    double p = 0;
    while (p < 1) {
        const float t = static_cast<float>(std::clamp(p, 0.0, 1.0));
        foodTruckBubble->SetPosition({a.x + (b.x - a.x) * t, height, a.z + (b.z - a.z) * t});
        co_await engine::Wait::NextFrame();
        p += engine::Time::UnscaledDeltaTime() / kMoveSeconds;
    }
    // The loop stops once p reaches 1 without drawing that step, so the truck is set exactly on
    // the target circle here.
    foodTruckBubble->SetPosition({b.x, height, b.z});
}
