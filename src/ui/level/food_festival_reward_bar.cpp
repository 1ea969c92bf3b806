// The food festival's reward bar.
#include "ui/level/food_festival_reward_bar.h"

#include <algorithm>
#include <string>

#include "data/player/food_festival_data.h"
#include "data/player/food_festival_level_set.h"
#include "data/player/new_player_data.h"
#include "platform/device/log.h"
#include "platform/engine/node.h"
#include "platform/engine/time.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/level/level_window.h"

// Shows the food festival's progress from the player's record as a filled bar, a count of
// completed levels and a row of rewards. Festival() looks the record up again for each update, and
// without a record the widgets keep what they already show. A win takes two calls in order:
// UpdateRewardBarForWinPanel draws the state before the win, then StartWinFeedback runs GrowBar up
// to the current state. Both paths end in Draw, which writes the fill and the count together.
FoodFestivalData* FoodFestivalRewardBar::Festival() {
    NewPlayerData* record = LevelWindow::Record();
    return record ? &record->FoodFestivalData() : nullptr;
}

void FoodFestivalRewardBar::Draw(float share, int completed) {
    if (fill) fill->SetFillAmount(share);
    // The floor matters for the win window, which passes one level less than the record holds: 0
    // completed levels arrive as -1 and show as 0.
    if (completedText) completedText->text = std::to_string(std::max(completed, 0));
}

void FoodFestivalRewardBar::UpdateRewardBar() {
    const FoodFestivalData* festival = Festival();
    if (!festival) {
        Log::Warning("FoodFestivalRewardBar: no festival record; the bar stays as it is");
        return;
    }
    Draw(festival->GetPercentCompleted(), festival->GetCompletedLevels());
    UpdateTicks();
}

void FoodFestivalRewardBar::UpdateRewardBarForWinPanel() {
    const FoodFestivalData* festival = Festival();
    if (!festival) {
        Log::Warning("FoodFestivalRewardBar: no festival record; the bar stays as it is");
        return;
    }
    // Only the share and the count step back; UpdateTicks still reads the current record. A
    // negative earlier share is drawn as an empty bar.
    Draw(std::max(festival->GetPercentCompletedBefore(), 0.0f), festival->GetCompletedLevels() - 1);
    UpdateTicks();
}

void FoodFestivalRewardBar::UpdateTicks() {
    const FoodFestivalData* festival = Festival();
    if (!festival) return;
    const int given = festival->GetNumOfRewardsGiven();
    const FoodFestivalLevelSet* content = festival->FoodFestivalSO();
    const int levels = content ? content->GetNumberOfLevels() : 0;
    const std::vector<int>& thresholds = FoodFestivalData::LevelsForReward();
    const int rewards = static_cast<int>(festival->RewardsGiven().size());
    const engine::RectTransform* bar = fill ? fill->GetNode()->GetComponent<engine::RectTransform>() : nullptr;
    for (size_t i = 0; i < rewardTransforms.size(); ++i) {
        const int reward = static_cast<int>(i);
        // The index must lie within both the rewards and the thresholds, since thresholds[i] is
        // read below for shown rewards.
        const bool shown = reward < rewards && i < thresholds.size();
        const bool done = reward < given;
        if (engine::Image* icon = rewardTransforms[i]) {
            icon->GetNode()->SetActive(shown);
            // A given reward's picture turns transparent while its node stays active.
            icon->color = done ? engine::Color{1, 1, 1, 0} : engine::Color::White();
            // Where along the bar the reward's count of levels is reached.
            if (shown && bar && levels > 0) {
                auto* at = icon->GetNode()->GetComponent<engine::RectTransform>();
                // A reward at 5 of 20 levels has share 0.25; on a bar starting at x = -200 and 400
                // wide it lands at x = -100. Thresholds beyond the last level stay at the bar's
                // end.
                const float share = std::min(static_cast<float>(thresholds[i]) / static_cast<float>(levels), 1.0f);
                const engine::Rect r = bar->RectInParent();
                at->SetAnchoredPosition({r.x + r.width * share, at->AnchoredPosition().y});
            }
        }
        if (i < ticks.size() && ticks[i]) ticks[i]->SetActive(shown && done);
        if (i < amountText.size() && amountText[i]) {
            amountText[i]->GetNode()->SetActive(shown && !done);
            if (i < thresholds.size()) amountText[i]->text = std::to_string(thresholds[i]);
        }
    }
}

void FoodFestivalRewardBar::StartWinFeedback() {
    const FoodFestivalData* festival = Festival();
    if (!festival) return;
    // Two routines running at once would both write the same fill.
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
    // The loop ends without drawing p = 1, so this sets the exact final share; the count changes
    // only here.
    Draw(to, completed);
    Log::Info("FoodFestivalRewardBar: the bar grew to " + std::to_string(completed) + " levels");
}
