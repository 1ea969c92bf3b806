#pragma once
// The food-truck strip of a level's end windows and warnings: the stretch of the tour in play (from its checkpoint
// to the next checkpoint level) as a row of numbered circles, with a small truck that drives along it. Before the
// player gives a food-truck level up, it shows where the tour would fall back to: from the level in play back to
// its checkpoint. It works on the food truck's record while the food truck runs, else on the seasonal tour's.
// The truck moves on real time, as the windows it sits in show while the game is paused.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/routine.h"

class FoodTruckData;

namespace engine {
class HorizontalLayoutGroup;
class Image;
class Material;
class Node;
class Text;
}  // namespace engine

class FoodTruckProgress : public engine::Component {
public:
    // One circle of the row: one per level of the tour, in level order.
    struct FoodTruckLevel {
        engine::Image* levelImg = nullptr;
        engine::Text* levelTxt = nullptr;
        engine::Node* rewardBox = nullptr;
    };

    // The truck's drive between two circles, in real seconds.
    static constexpr double kMoveSeconds = 1;

    engine::Node* finishedPanel = nullptr;
    engine::Node* notFinishedPanel = nullptr;
    engine::Node* foodTruckBubble = nullptr;  // the truck
    std::vector<FoodTruckLevel> foodTruckLevels;
    std::shared_ptr<engine::Material> greyMaterial;  // levels not reached yet
    std::string normalCircle, checkpointCircle;
    engine::Color normalFontColor{}, checkpointFontColor{}, greyFontColor{};
    float desiredLevelsWidth = 700;
    float circleWidth = 100;  // the width of one circle in the row
    engine::HorizontalLayoutGroup* levelsLayoutGroup = nullptr;

    // The food truck's record while it runs, else the seasonal tour's while that runs, else none.
    static FoodTruckData* EventData();
    // The warning before a food-truck level is given up: the truck drives from the level in play back to its
    // checkpoint, and the record holds the checkpoint again while the player decides.
    void UpdateFoodTruckLevelsForExtraChancePanel();
    // The lose window: the tour falls back to the checkpoint of the level in play and the truck drives back there.
    void UpdateFoodTruckLevelsForLosePanel();
    // The win window: the level in play is passed and the strip drawn (or its finished state shown); the returned
    // routine drives the truck on to the new level.
    engine::Routine UpdateFoodTruckLevelsForWinPanel();
    // Spacing so that the row of n + 1 circles fills the desired width.
    void UpdateLevelsLayout(int n);
    bool TruckMoving() const { return moving.IsRunning(); }

private:
    void DrawLevels(const FoodTruckData& data);
    engine::Routine MoveTruckBetweenCurrentAndCheckpoint();
    engine::Routine Drive(int from, int to);
    engine::Node* Circle(int level) const;

    engine::RoutineHandle moving;
};
