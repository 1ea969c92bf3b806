#pragma once
// The combo counter of the level's top bar. Every plate sold advances the step 1, 2, 3, 4, 5 and then 1 again,
// plays that step's sound as an effect and announces the step with its bonus coins (OnCombo); a draining bar (the combo
// window) restarts with every sale, and when it runs out the counter falls back to no combo.

#include <memory>
#include <string>
#include <vector>

#include "data/player/level_events.h"
#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

class Plate;

class ComboPanel : public engine::Component {
public:
    // A sale made step `combo`, worth `comboCoins` bonus coins (0 outside minCombo..maxCombo).
    static inline engine::StaticEvent<int, int>& OnCombo = LevelEvents::OnCombo;

    // Set in the scene. No defaults: the level's interface gives every value.
    engine::Ref<engine::Image> timer;     // the window's bar, 1 full .. 0 empty
    engine::Ref<engine::Text> comboText;  // "x" and the step while a window runs
    float timeBetweenProducts = 0;        // the combo window in seconds
    int minCombo = 0;                     // steps that pay a bonus, inclusive
    int maxCombo = 0;
    std::vector<int> comboCoins;                                       // bonus by step, entry step - 1
    std::vector<std::shared_ptr<const engine::AudioClip>> comboClips;  // sound by step, entry step - 1

    // The highest step; the next sale after it is step 1.
    static constexpr int kMaxStep = 5;
    // Clock readings this close to the window's end count as the end, as the engine's timed waits do.
    static constexpr double kClockEpsilon = 1e-6;

    // Handler of the level manager's plate sales.
    void OnPlateSold(Plate* plate);
    // Back to the window set in the scene.
    void ResetComboTime();
    // The level manager makes the window endless on lesson levels with easy combos.
    void SetTimeBetweenProducts(float seconds) { timeBetweenProducts = seconds; }

    // 0 without a combo, else the step of the last sale.
    int ComboCounter() const { return comboCounter; }

protected:
    // Records the window set in the scene.
    void Awake() override;
    // Empties the bar and the text.
    void Start() override;
    // Hears the sales while enabled; disabling stops the window and keeps the step.
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine TimerCount();
    void PlayStepSound(int step);
    int BonusOf(int step) const;
    void ShowBar(float amount);
    void ShowText(std::string text);

    float initTimeBetweenProducts = 0;
    int comboCounter = 0;
    engine::RoutineHandle window;
    engine::Subscription plateSell;
};

// The panel's tree: the bar (a horizontal fill) and the step text under one rectangle. The caller sets the
// window, the paying steps, the bonuses and the sounds before instantiating it.
std::unique_ptr<engine::Node> BuildComboPanel();
