#pragma once
// The level's top bar: the goal (its icon, a bar and "value/target"), the level type (a clock with the seconds left
// or a customer with the customers left), what one like or dish is worth, and the level's restriction. The goal
// moves toward each total the level reports over half a second of game time, so it stands still while the level
// is paused; the full-bar sound plays once per level.

#include <cstdint>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/routine.h"

class ComboPanel;
class LevelDifficultySO;

namespace engine {
class Node;
class Image;
class Slider;
class Text;
}  // namespace engine

class GameTopBar : public engine::Component {
public:
    // Goal progress moves this much of the way a second of game time.
    static constexpr float kSliderSpeed = 2;

    engine::Node* objetiveIcon = nullptr;  // where the flying objective icons land
    ComboPanel* comboHolder = nullptr;
    engine::Text* levelTypeText = nullptr;
    engine::Image* objetiveImage = nullptr;  // the goal's icon, picked when the bar starts
    engine::Slider* objetiveSlider = nullptr;
    engine::Text* objetiveText = nullptr;  // "value/goal"
    engine::Image* levelTypeImage = nullptr;
    engine::Node* amountBanner = nullptr;  // what one like or dish is worth
    engine::Image* amountImage = nullptr;
    engine::Text* amountText = nullptr;
    engine::Node* restrictionBanner = nullptr;
    engine::Image* restrictionIcon = nullptr;
    std::string disheSprite = "UI/Icon/Dish", likeSprite = "UI/Icon/Like", comboSprite = "UI/Icon/Star";
    std::string customerSprite = "Level/Customers", timeSprite = "UI/Icon/Clock";
    std::string customerCantGoSprite = "Customer/Angry", noBurnSprite = "Marker/NoBurn",
                noGarbageSprite = "UI/Icon/Close";

    engine::Node* ObjetiveIcon() const { return objetiveIcon; }
    engine::Node* RestrictionIcon() const;
    engine::Node* LevelTypeIcon() const;
    ComboPanel* ComboHolder() const { return comboHolder; }
    // "000" on a timed level, "00" on a customer level.
    void UpdateLevelTypeText(int value);
    // Starts moving the goal toward the total; calls do not cancel each other.
    void UpdateObjetiveSlider(int value);
    // The same, with no goal test (no caller in the game).
    void UpdateObjectiveText(int value) { UpdateObjetiveSlider(value); }
    // The last total asked for, and the goal's target.
    int ObjetiveValue() const { return requestedValue; }
    int ObjectiveTarget() const { return objectiveValue; }
    // The value the bar shows now.
    float ShownValue() const { return oldValue; }

protected:
    // Picks the goal, the level type, the amount banner and the restriction from the current level.
    void Start() override;
    // A value a fill left to a newer one that will not run now is shown.
    void OnDisable() override;

private:
    engine::Routine UpdateObjetiveSliderCR(int value);
    // A fill whose value a newer fill writes over later in this frame (one started in an earlier frame runs after
    // this one) leaves the counter and the bar alone.
    bool Superseded(int fill) const;
    // `seen` false: only the value and the full-bar sound, the counter and the bar are left to the newer fill.
    void ShowObjetive(float shown, bool seen = true);
    void ShowCounterAndBar(float shown);
    void ConfigureGoal(const LevelDifficultySO& level);
    void ConfigureLevelType(const LevelDifficultySO& level);
    void ConfigureRestriction(const LevelDifficultySO& level);

    int requestedValue = 0;  // the last total asked for
    int objectiveValue = 0;  // the goal's target
    float oldValue = 0;
    bool completeFillBar = false;
    // Fills are numbered as they start; the frame the newest one started in.
    int fillsStarted = 0;
    int64_t newestFillFrom = 0;
    bool unshown = false;  // oldValue is not on the counter yet: a newer fill writes it this frame
    // "/goal" of the counter, made once per goal: every fill still running writes the counter each frame.
    std::string goalSuffix;
    int goalSuffixFor = 0;
    // The counter's last text and the whole number it shows, so an unchanged number is not formatted again.
    std::string shownText;
    double shownWhole = 0;
};
