#pragma once
// The world map's lesson runner: a full-screen layer that lets only presses on the current target through, the
// chef's bubble, the hand and the spotlight over the target, and the step machine the lessons run on (each step
// leaves the continuation that leads to the next one). A press accepted on the target clicks the real button
// itself, and the click that follows is not counted again; presses within 0.25 s of an accepted one are ignored.

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"
#include "platform/ui/pointer_handlers.h"
#include "tutorial/tutorial_selection.h"

class DailyLoginReward;
struct InAppReviewInfo;
class TutorialHighlightElement;
class WorldInterface;
class WorldMenuController;
class PlayerProgressData;

namespace engine {
class Button;
class Image;
class Node;
class RectTransform;
class Text;
}  // namespace engine

class TutorialManager : public engine::Component, public engine::IPointerDownHandler {
public:
    static constexpr float CLICK_COOLDOWN = 0.25f;
    static constexpr float STEP_FAILSAFE_TIMEOUT = 6;
    static constexpr const char* PLATE_LEVEL_REWARD_PREF_PREFIX = "PlateLevelGlobalReward";
    enum class CHEF_POS { DOWN = 0, MIDDLE = 1, UP = 2 };

    // The shop's piggy-bank lesson listens.
    static engine::StaticEvent<> OnPiggyBankTutorial;
    // Holds the map's daily-reward opening while a lesson that asks for it is armed.
    static inline bool InterruptAutoOpenDailyReward = false;

    // The map's interface and controller, found when the runner is made.
    WorldInterface* worldInterfaceInstance = nullptr;
    WorldMenuController* m_wmc = nullptr;
    TutorialHighlightElement* highlightElement = nullptr;
    engine::Node* hand = nullptr;
    engine::Node* chef = nullptr;
    engine::Text* tutText = nullptr;
    // The welcome window of a new world: its text and its button (bound to WelcomeToWorldButton).
    engine::Node* welcomeToWorldPanel = nullptr;
    engine::Text* welcomeText = nullptr;
    engine::Button* welcomeButton = nullptr;
    engine::Button* worldSelectorButton = nullptr;
    // What the welcome window's button goes on with: set by the welcome lesson.
    std::function<void()> welcomeLesson;
    engine::Vec2 downPos{0, -400};
    engine::Vec2 upPos{0, 400};
    // The first plate level's lesson reward, and every other plate level's, each shown after its delay (real s).
    const DailyLoginReward* tutorialAfter5Reward = nullptr;
    float tutorialAfter5RewardDelay = 1;
    const DailyLoginReward* level8PlateReward = nullptr;
    float level8PlateRewardDelay = 1;

    // Runtime state the lessons read and write.
    int currentStep = -1;
    std::function<void()> afterCurrentStep;
    std::function<void()> auxAction;
    engine::Button* currentButton = nullptr;
    engine::RectTransform* currentRectTransform = nullptr;
    bool interactable = true;
    bool stepInProgress = false;
    float clickCooldownUntil = 0;
    bool callButton = true;
    // The event the current step waits for; the next step drops it first.
    engine::Subscription stepEvent;

    // Arms the selected lesson: step 0, the map's openings held as the lesson asks. Returns whether one was armed.
    bool Arm(const TutorialSelection& selection, std::function<void()> lesson);

    void SetCurrentButton(engine::Button* button, float addedMargin = 0);
    void SetCurrentButtonWithDelay(engine::Button* button, float delay, float addedMargin = 0);
    void UpdateTutorialText(const std::string& key, CHEF_POS pos);
    void UpdateTutorialText(const std::string& key, const std::string& argumentKey, CHEF_POS pos);
    void HideHand();
    void HideText();
    void HideTutorialPointers();
    void EndTutorial();
    void StartStepFailSafe(std::function<void()> action, const std::string& context, float timeout);
    void CancelStepFailSafe();
    void AttachCurrentButtonListener(engine::Button* button);
    void DetachCurrentButtonListener();
    void UnlockInteraction();
    void AdvanceCurrentTutorialStep();
    // The world is completed: the world's mark, then the spotlight on the world-selection button.
    void ShowTravelTutorial();
    // The welcome window's button: the welcome lesson's next step.
    void WelcomeToWorldButton();
    // Highlights the rectangle (or two) after `delay` game seconds, without a margin.
    void HighlightWithDelay(engine::RectTransform* rect, float delay);
    void HighlightWithDelay(engine::RectTransform* first, engine::RectTransform* second, float delay);
    // Grants the bundle and shows it in the map's reward popup; onComplete runs when the popup closes. `recordKey`
    // (a device flag) is stored and saved in the same step as the grant, so that a game killed while the popup shows
    // neither grants it again nor loses it. Without a bundle or a popup nothing is granted, the flag is still stored
    // and onComplete runs at once.
    void GrantGlobalReward(const DailyLoginReward* reward, std::function<void()> onComplete,
                           const std::string& recordKey = "");

    // While the last level's rewards fly to the bar (or are about to, after a won level) the lesson waits: at most
    // 1.5 s of real time for the flights to start and 5 s for them to land. Without a wait the callback runs now.
    static constexpr double kRewardFeedbackStartWait = 1.5;
    static constexpr double kRewardFeedbackFinishWait = 5;
    bool ShouldWaitForRewardFeedback() const;
    void WaitForRewardFeedbackThen(std::function<void()> callback);

    // The store's review flow: its ticket, then the flow with it; a failure says nothing to the player. `onEnded`
    // runs once the flow is over, failed, or has not answered within kReviewFlowTimeout real seconds.
    static constexpr double kReviewFlowTimeout = 60;
    void RequestReview(std::function<void()> onEnded);

    // The one-time rewards of plate levels, each recorded on the device under this key.
    struct PlateLevelContext {
        int WorldIndex = 0;
        int RestaurantIndex = 0;
        int LevelIndex = 0;
    };
    static std::string GetPlateLevelRewardPrefKey(int world, int restaurant, int level);
    static bool IsFirstPlateLevel(int world, int restaurant, int level) {
        return world == 0 && restaurant == 0 && level == 2;
    }
    // A locked plate level of the open restaurant was tapped with its keys; its unlock plays for that long.
    void OnLevelSelectorUnlock(float animationLength, int levelIndex);
    // The progress opened a level.
    void OnPlayerProgressUnlockLevel(bool unlocked);
    bool TryFindUnlockedPlateLevelWithoutReward(PlateLevelContext& found) const;
    bool PlateLevelRewardInProgress() const { return plateLevelRewardInProgress; }

    // While a lesson runs the layer takes every press on the map; else it lets them through (the runner stays
    // enabled for the plate-level rewards).
    void BlockMap(bool block);

    // The layer's presses: the input gate.
    void OnPointerDown(engine::PointerEventData& data) override;

    // Builds a hidden-pointer runner on a full-screen layer of parent, with its spotlight, hand and bubble.
    static TutorialManager* Create(engine::Node* parent);

protected:
    // The review bookkeeping: once asked, the version the player was asked in.
    void Start() override;
    // The plate-level rewards listen while the runner is enabled.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnTrackedButtonClicked();
    // The bubble never covers the target: it moves to the other half of the screen.
    void KeepBubbleOffTarget();
    engine::Routine FailSafe(float timeout);
    engine::Routine ButtonAfterDelay(engine::Button* button, float delay, float addedMargin);
    engine::Routine HighlightAfterDelay(engine::RectTransform* first, engine::RectTransform* second, float delay);
    bool TryGetCurrentPlateLevelContext(int levelIndex, PlateLevelContext& context) const;
    void TryStartPlateLevelReward(const PlateLevelContext& level, float animationLength, bool requireUnlocked);
    static bool IsPlateLevelUnlocked(const PlateLevelContext& level);
    engine::Routine HandlePlateLevelReward(float animationLength);
    engine::Routine RewardFeedbackWait();
    void RunAfterRewardFeedback();
    bool RewardFeedbackRunning() const;
    engine::Routine ReviewFlow(std::function<void()> onEnded);
    void SubscribeToProgressUnlocks();
    void UnsubscribeFromProgressUnlocks();

    engine::Image* catcher = nullptr;
    engine::Button* buttonWithListener = nullptr;
    engine::Subscription trackedClick;
    engine::Subscription welcomeClick;
    bool ignoreTrackedButtonClick = false;
    engine::RoutineHandle failSafeRoutine;
    std::function<void()> stepFailSafeAction;
    std::string stepFailSafeContext;
    bool plateLevelRewardInProgress = false;
    std::string pendingPlateRewardPrefKey;
    bool alreadySubscribed = false;
    engine::Subscription levelSelectorUnlock;
    engine::Subscription progressUnlock;
    engine::Subscription rewardFeedbackCompletionHandler;
    std::function<void()> afterRewardFeedback;
    std::shared_ptr<const InAppReviewInfo> reviewInfo;
};
