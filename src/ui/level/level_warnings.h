#pragma once
// The warnings a kitchen level's windows give before a loss or a leave would cost the player more than the level
// (a winning streak of the timed game event, a food-truck tour sent back to its checkpoint), and the one decline
// order both continue windows follow: ignored while the kitchen tutorial is on screen, then the streak warning,
// then the food-truck warning, otherwise the level is lost.

class FoodTruckProgress;

namespace engine {
class Node;
}

namespace LevelWarnings {
// A streak event with points counts this very level (the pause window's home button).
bool StreakCountsThisLevel();
// A running, unlocked streak with points, and this level is its key level: the last unlocked restaurant's next
// key level (the continue windows' decline).
bool LossBreaksStreak();
// Losing the level now would send the food-truck tour back to its checkpoint.
bool LossSendsFoodTruckBack();
}  // namespace LevelWarnings

// The decline of a continue window, shared by the second-chance and the extra-chance windows.
class ContinueDecline {
public:
    engine::Node* panel = nullptr;                     // the window's own object
    engine::Node* window = nullptr;                    // the offer, hidden while a warning shows
    engine::Node* breakStreakPanel = nullptr;          // warning: declining breaks the streak
    engine::Node* foodTruckCheckpointPanel = nullptr;  // warning: declining sends the food truck back
    FoodTruckProgress* foodTruckProgress = nullptr;    // the strip inside that warning

    // The decline button: a warning, or the loss.
    void ClosePanel();
    // A warning's confirm: the loss (the lose reason stays, so the level ends lost).
    void GoToLoseGamePanel();
    // A warning's back: the offer again.
    void CloseBreakStreakAndOpenExtra();
    void CloseFoodTruckAndOpenExtra();
};
