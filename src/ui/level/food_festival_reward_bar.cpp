// The food festival's reward bar.
#include "ui/level/food_festival_reward_bar.h"

#include <algorithm>
#include <string>

#include "data/player/food_festival_data.h"
#include "data/player/new_player_data.h"
#include "platform/device/log.h"
#include "platform/engine/time.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/level/level_window.h"

FoodFestivalData* FoodFestivalRewardBar::Festival() {
    NewPlayerData* record = LevelWindow::Record();
    return record ? &record->FoodFestivalData() : nullptr;
}

void FoodFestivalRewardBar::Draw(float share, int completed) {
    if (fill) fill->SetFillAmount(share);
    if (completedText) completedText->text = std::to_string(std::max(completed, 0));
}

void FoodFestivalRewardBar::UpdateRewardBar() {
    const FoodFestivalData* festival = Festival();
    if (!festival) {
        Log::Warning("FoodFestivalRewardBar: no festival record; the bar stays as it is");
        return;
    }
    Draw(festival->GetPercentCompleted(), festival->GetCompletedLevels());
}

void FoodFestivalRewardBar::UpdateRewardBarForWinPanel() {
    const FoodFestivalData* festival = Festival();
    if (!festival) {
        Log::Warning("FoodFestivalRewardBar: no festival record; the bar stays as it is");
        return;
    }
    Draw(std::max(festival->GetPercentCompletedBefore(), 0.0f), festival->GetCompletedLevels() - 1);
}

void FoodFestivalRewardBar::StartWinFeedback() {
    const FoodFestivalData* festival = Festival();
    if (!festival) return;
    if (growing.IsRunning()) StopRoutine(growing);
    growing = StartRoutine(GrowBar(std::max(festival->GetPercentCompletedBefore(), 0.0f),
                                   festival->GetPercentCompleted(), festival->GetCompletedLevels()));
}

engine::Routine FoodFestivalRewardBar::GrowBar(float from, float to, int completed) {
    co_await engine::Wait::RealSeconds(kWinDelay);
    double p = 0;
    while (p < 1) {
        if (fill) fill->SetFillAmount(from + (to - from) * static_cast<float>(p));
        co_await engine::Wait::NextFrame();
        p += engine::Time::UnscaledDeltaTime() / kWinGrowth;
    }
    Draw(to, completed);
    Log::Info("FoodFestivalRewardBar: the bar grew to " + std::to_string(completed) + " levels");
}
