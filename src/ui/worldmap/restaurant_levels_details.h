#pragma once
// The levels section of the restaurant panel: the grid of the restaurant's level buttons (up to the first plate
// level still locked, then the final button while keys are missing), the details of the selected level and Play,
// which takes a heart, sets the level to play on the root controller and loads the restaurant's kitchen. A fill
// runs on the persistent root so that hiding the panel does not cut it; it reveals the buttons, flies the key just
// won onto the level or final button it counts for, and plays the restaurant's completion. A locked plate level is
// opened with keys by a tap.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace engine {
class AudioClip;
class GridLayoutGroup;
class Image;
class InputDispatcher;
class Node;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

class CustomAnimation;
class LevelData;
class LevelDifficultySO;
class LevelSelector;
class LevelSO;
class WindowCloser;
class WorldMenuController;

class RestaurantLevelsDetails : public engine::Component {
public:
    // The grid's buttons: a restaurant's most levels and its final button.
    static constexpr int kLevelButtons = 41;
    static constexpr const char* kLevelButtonTemplate = "UI/Worlds/LevelButton";
    // The source Play passes when the player has no heart.
    static constexpr const char* kInsufficientLivesSource = "Jugar";
    // (source) Play was pressed without a heart; the lives window opens on it.
    static engine::StaticEvent<const std::string&> OnInsufficientLives;
    // The restaurant's completion animation has ended: the panel closes and the completion reward follows.
    static engine::StaticEvent<> OnGiveFullRestaurantReward;
    // A fill has ended and input is back.
    static engine::StaticEvent<> OnInstantiateLevels;

    // Scene references.
    WindowCloser* windowCloser = nullptr;
    engine::GridLayoutGroup* gridLayout = nullptr;
    engine::ScrollRect* levelsScroll = nullptr;
    engine::RectTransform* levelButtonsParent = nullptr;
    engine::RectTransform* viewport = nullptr;
    engine::Node* selectedLevelRect = nullptr;
    engine::Node* keyGroup = nullptr;
    CustomAnimation* keyAnim = nullptr;
    std::shared_ptr<const engine::AudioClip> keyClip;
    std::shared_ptr<const engine::AudioClip> unlockClip;
    engine::Node *incompleteLevel = nullptr, *completeLevel = nullptr, *unlockLevel = nullptr;
    engine::Text* levelNumberText = nullptr;
    std::vector<engine::Image*> levelStars;
    engine::Node* timeGoal = nullptr;
    engine::Text* timeAmount = nullptr;
    engine::Node* customerGoal = nullptr;
    engine::Text* customersAmount = nullptr;
    engine::Node* coinGoal = nullptr;
    engine::Image* coinsIcon = nullptr;
    engine::Text* coinAmount = nullptr;
    engine::Node* dishGoal = nullptr;
    engine::Text* dishAmount = nullptr;
    engine::Node* likesGoal = nullptr;
    engine::Text* likesAmount = nullptr;
    engine::RectTransform* restrictionsRect = nullptr;
    engine::Node *angerCondi = nullptr, *binCondi = nullptr, *burnCondi = nullptr;
    engine::Node* explainBubble = nullptr;
    engine::Text* explanation = nullptr;
    engine::RectTransform* bubbleRect = nullptr;
    engine::RectTransform *customersRect = nullptr, *coinsRect = nullptr, *dishRect = nullptr, *timeRect = nullptr,
                          *likeRect = nullptr, *angerRect = nullptr, *binRect = nullptr, *burnRect = nullptr;
    // Where the pre-level boost toggles stand (the boost section fills it).
    engine::Node* boostsParent = nullptr;
    engine::Text* neededKeys = nullptr;
    std::shared_ptr<const engine::AudioClip> levelTapClip;
    std::shared_ptr<const engine::AudioClip> playTapClip;
    std::string starSprite = "UI/Icon/Star";
    std::string emptyStarSprite = "UI/Icon/Star/Empty";

    // Fills the grid with the restaurant's levels (`firstLevelIndexInWorld` is the world index of its first one)
    // and selects the level to go on with, or `overrideSelectLevel` when it is not -1. Start it on the root.
    engine::Routine FillLevelsProgress(std::vector<LevelSO*> restaurantLevels, int firstLevelIndexInWorld, bool findKey,
                                       int levelWithKey, int overrideSelectLevel, bool openForEvent);
    // Refills the same restaurant and selects the current level.
    void UpdateRestaurantLevels();
    // Shows level `child` of the restaurant: its number, stars and the area its state asks for.
    void FillLevelInfo(LevelSO* data, int child);
    // Shows the final button: the world's keys against the restaurant's total.
    void FillFinalLevelInfo(int childNumber);
    // Puts the selection frame behind button `child`.
    void SetSelectionRect(int child);
    void RenderIncompleteDetails(const LevelData* levelProgress, bool isFarmLevel);
    void RenderUnlockDetails();
    // Play: bound to the Play button.
    void PlaySelectedLevel();
    // A plate level's unlock animation started.
    void OnUnlockLevels(float animDuration, int child);
    // The unlock area's button: opens the selected plate level with the world's keys, or points to where a key
    // can be won.
    void UnlockButtonAction();
    void HighlightLevel(int index);
    // Every ticket difficulty of the world's restaurants up to the current one.
    int GetTotalKeysInRestaurant();
    // How far a reveal or a scroll reaches: while keys are missing, a target near the end goes to the end.
    int RecalculateMaxScrollLevel(int index);
    engine::Routine ScrollToLevel(int levelIndex);
    // Keeps the flying key in view.
    void ScrollFollow(engine::Vec3 worldPosition);
    engine::Routine ActivateLevelButtons(int quantity, int target);
    engine::Routine AnimateKey(engine::Node* from, engine::Node* to);
    // The game event's level gets its mark.
    void GameEventFeedback();
    // The explanation bubble over a goal or restriction.
    void ExplainCustomersObjective();
    void ExplainCoinsObjective();
    void ExplainDishesObjective();
    void ExplainTimeObjective();
    void ExplainLikesObjective();
    void ExplainAngerRestriction();
    void ExplainBinRestriction();
    void ExplainBurnRestriction();
    // Opens the bubble at `origin` with the text `explain` makes, made again when the language changes.
    void PromptExplainBubble(engine::RectTransform* origin, std::function<std::string()> explain);
    void BubbleTap();
    // The bubble's height for a text of `units` 16-bit units.
    static float BubbleHeight(size_t units);
    void SetWorldMenuController(WorldMenuController* wmc) { m_wmc = wmc; }

    bool OpeningLevelsPanel() const { return openingLevelsPanel; }
    int CurrentIndex() const { return currentIndex; }
    int CurrentDifficulty() const { return currentDifficulty; }
    int LastLevelUnlockIndex() const { return lastLevelUnlockIndex; }
    LevelDifficultySO* CurrentSelectedDifficulty() const { return currSelDiff; }
    const std::vector<LevelSelector*>& LevelSelectors() const { return levelSelectors; }

protected:
    // Makes the grid's buttons.
    void Awake() override;
    // Listens to the buttons while shown; the bubble starts hidden.
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowArea(engine::Node* area);
    void ShowHeader(int levelNumber, int state);
    engine::Routine WaitForUnlockAnim(float dur);
    // Starts a routine on this section while it is shown.
    void StartHere(engine::Routine routine);

    WorldMenuController* m_wmc = nullptr;
    std::vector<LevelSO*> currentRestaurantLevels;
    std::vector<LevelSelector*> levelSelectors;
    LevelDifficultySO* currSelDiff = nullptr;
    int currentDifficulty = -1;
    int currentDisplayedLevels = -1;
    int currentIndex = -1;
    int totalKeysInRestaurant = -1;
    int lastLevelUnlockIndex = 0;
    bool unlockNextLevels = false;
    bool openingLevelsPanel = false;
    engine::SubscriptionSet buttonEvents;
};
