// The countdown from cooked to burnt.
#include "kitchen/stations/timers/overcook_timer.h"

#include "core/game_controller.h"
#include "data/content/level_difficulty_so.h"
#include "data/content/tutorial_level_so.h"
#include "kitchen/level/level_interface.h"
#include "platform/ui/image.h"

// Runs the burn countdown and, while enabled, listens for a second chance that cuts the count and
// begins it anew with the stored duration. TimeCount redraws fill, colour and picture each frame,
// then picks its ending from the boost and the lesson rule. The chosen event goes out before the
// out animation is waited for, so listeners react while the timer is still leaving.
void OvercookTimer::OnEnable() {
    secondChance = LevelWindowEvents::OnUseSecondChance.Add([this] { OnUseSecondChance(); });
}

void OvercookTimer::OnDisable() {
    secondChance.Reset();
    Timer::OnDisable();
}

void OvercookTimer::OnUseSecondChance() {
    // The old count must stop first, or two routines would advance the same lerp.
    StopTimer();
    if (!GetNode()->ActiveInHierarchy()) return;
    SetFill(0);
    RestartCount();
}

bool OvercookTimer::LessonForbidsBurning() const {
    if (!gameController || gameController->IsFarmLevel()) return false;
    const LevelDifficultySO* level = gameController->currentLevel;
    // IsLevelTutorial is asked before the tutorial pointer is followed.
    return level && level->IsLevelTutorial() && level->tutorial->CantBurn();
}

engine::Routine OvercookTimer::TimeCount() {
    lerp = 0;
    SetBool("Burn", false);
    if (NoBurnInUse()) {
        Hide();
        co_return;
    }
    SetBool("TimerIn", InstantCookInUse());
    while (lerp < 1 && !NoBurnInUse()) {
        ShowLerp();
        if (!inverseTimer && timeFilled) timeFilled->color = colorGradient.Evaluate(lerp);
        lerp += FrameStep();
        // Tested after the step: with a duration of 4 seconds the warning begins once 3 seconds
        // have passed, 3 / 4 = 0.75.
        bool burning = lerp >= kBurnWarning;
        if (timerImage) timerImage->sprite = burning ? timerRed : timerYellow;
        SetBool("Burn", burning);
        co_await engine::Wait::NextFrame();
    }
    FireTimerOut();
    SetBool("TimerIn", false);
    // The boost can also begin mid-count; the loop then stops early and arrives here with lerp
    // still below 1.
    if (NoBurnInUse()) {
        OnTimerDisable.Raise();
    } else if (!LessonForbidsBurning()) {
        OnTimerFinish.Raise();
    }
    co_await engine::Wait::EndOfFrame();
    co_await engine::Wait::Seconds(CurrentClipLength());
    Hide();
}
