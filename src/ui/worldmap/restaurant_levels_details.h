#pragma once
// The levels section of the restaurant panel: which of the restaurant's levels the player goes on with (walking
// the levels up to the first plate level still locked), that level's number, stars and goals, and Play, which
// takes a heart, sets the level to play on the root controller and loads the restaurant's kitchen. A locked plate
// level shows the keys it needs and is opened with them; the final button of a restaurant whose keys are still
// missing shows keys against the restaurant's total. The grid of level buttons is still to come: the section
// shows the chosen level only.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace engine {
class AudioClip;
class Image;
class Node;
class Text;
}  // namespace engine

class LevelData;
class LevelDifficultySO;
class LevelSO;
class WindowCloser;
class WorldMenuController;

class RestaurantLevelsDetails : public engine::Component {
public:
    // The source Play passes when the player has no heart.
    static constexpr const char* kInsufficientLivesSource = "Jugar";
    // (source) Play was pressed without a heart; the lives window opens on it.
    static engine::StaticEvent<const std::string&> OnInsufficientLives;
    // A fill has ended.
    static engine::StaticEvent<> OnInstantiateLevels;

    // Scene references.
    WindowCloser* windowCloser = nullptr;
    engine::Node *incompleteLevel = nullptr, *completeLevel = nullptr, *unlockLevel = nullptr;
    engine::Text* levelNumberText = nullptr;
    std::vector<engine::Image*> levelStars;
    engine::Node* timeGoal = nullptr;
    engine::Text* timeAmount = nullptr;
    engine::Node* customerGoal = nullptr;
    engine::Text* customersAmount = nullptr;
    engine::Node* coinGoal = nullptr;
    engine::Text* coinAmount = nullptr;
    engine::Node* dishGoal = nullptr;
    engine::Text* dishAmount = nullptr;
    engine::Node* likesGoal = nullptr;
    engine::Text* likesAmount = nullptr;
    engine::Text* neededKeys = nullptr;
    std::shared_ptr<const engine::AudioClip> levelTapClip;
    std::shared_ptr<const engine::AudioClip> playTapClip;
    std::string starSprite = "UI/Icon/Star";
    std::string emptyStarSprite = "UI/Icon/Star/Empty";

    // Picks the level to show among the restaurant's levels (`firstLevelIndexInWorld` is the world index of its
    // first one) and shows it; `overrideSelectLevel` other than -1 picks that level. The find-key and event
    // requests are accepted and not used yet.
    void FillLevelsProgress(const std::vector<LevelSO*>& restaurantLevels, int firstLevelIndexInWorld, bool findKey,
                            int levelWithKey, int overrideSelectLevel, bool openForEvent);
    // Refills the same restaurant, keeping the selection.
    void UpdateRestaurantLevels();
    // Shows level `child` of the restaurant: its number, stars and the area its state asks for.
    void FillLevelInfo(LevelSO* data, int child);
    // Shows the final button: the world's keys against the restaurant's total.
    void FillFinalLevelInfo(int childNumber);
    void RenderIncompleteDetails(const LevelData* levelProgress, bool isFarmLevel);
    void RenderUnlockDetails();
    // Play: bound to the Play button.
    void PlaySelectedLevel();
    // The unlock area's button: opens the selected plate level with the world's keys and refills.
    void UnlockButtonAction();
    // Every ticket difficulty of the world's restaurants up to the current one.
    int GetTotalKeysInRestaurant();
    void SetWorldMenuController(WorldMenuController* wmc) { m_wmc = wmc; }

    bool OpeningLevelsPanel() const { return openingLevelsPanel; }
    int CurrentIndex() const { return currentIndex; }
    int CurrentDifficulty() const { return currentDifficulty; }
    LevelDifficultySO* CurrentSelectedDifficulty() const { return currSelDiff; }

private:
    void ShowArea(engine::Node* area);
    void ShowHeader(int levelNumber, int state);
    // What each level's button writes while the levels are walked: the keys a plate level needs (its index in the
    // world) and the last level that still offers a key.
    void UpdateLevel(LevelSO* data, int currentState, int levelNumber, int childNumber);

    WorldMenuController* m_wmc = nullptr;
    std::vector<LevelSO*> currentRestaurantLevels;
    LevelDifficultySO* currSelDiff = nullptr;
    int currentDifficulty = -1;
    int currentDisplayedLevels = -1;
    int currentIndex = -1;
    int totalKeysInRestaurant = -1;
    int lastLevelUnlockIndex = 0;
    bool openingLevelsPanel = false;
};
