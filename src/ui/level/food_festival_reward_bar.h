#pragma once
// The food festival's reward bar in the end windows: how many festival levels are done and how far the bar to the
// festival's rewards is filled. The win window draws it as it stood before the win and grows it to the new state,
// on real time, as the window shows while the game is paused. Each of the festival's rewards stands on the bar where
// it is earned: its picture while it is still to come, with the levels it takes under it, a tick once it was given.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/routine.h"

class FoodFestivalData;

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

class FoodFestivalRewardBar : public engine::Component {
public:
    // Real seconds before the bar grows after a win, and how long it grows.
    static constexpr double kWinDelay = 0.5, kWinGrowth = 1;

    engine::Image* fill = nullptr;          // filled to the share of festival levels done
    engine::Text* completedText = nullptr;  // the count of festival levels done
    // One per reward, in the festival's order: its picture, the tick that replaces it once given, and the count of
    // levels it takes.
    std::vector<engine::Image*> rewardTransforms;
    std::vector<engine::Node*> ticks;
    std::vector<engine::Text*> amountText;

    // The festival as it stands.
    void UpdateRewardBar();
    // The festival as it stood before the last win.
    void UpdateRewardBarForWinPanel();
    // Grows the bar from its state before the last win to the current one.
    void StartWinFeedback();
    bool Growing() const { return growing.IsRunning(); }
    // Ticks the rewards already given and shows the others where along the bar they are earned.
    void UpdateTicks();

private:
    static FoodFestivalData* Festival();
    void Draw(float share, int completed);
    engine::Routine GrowBar(float from, float to, int completed);

    engine::RoutineHandle growing;
};
