#pragma once
// The world map's lesson runner: a full-screen layer that lets only presses on the current target through, the
// chef's bubble, the hand and the spotlight over the target, and the step machine the lessons run on (each step
// leaves the continuation that leads to the next one). A press accepted on the target clicks the real button
// itself, and the click that follows is not counted again; presses within 0.25 s of an accepted one are ignored.

#include <functional>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"
#include "platform/ui/pointer_handlers.h"
#include "tutorial/tutorial_selection.h"

class TutorialHighlightElement;
class PlayerProgressData;

namespace engine {
class Button;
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

    TutorialHighlightElement* highlightElement = nullptr;
    engine::Node* hand = nullptr;
    engine::Node* chef = nullptr;
    engine::Text* tutText = nullptr;
    engine::Vec2 downPos{0, -400};
    engine::Vec2 upPos{0, 400};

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

    // The layer's presses: the input gate.
    void OnPointerDown(engine::PointerEventData& data) override;

    // Builds a hidden-pointer runner on a full-screen layer of parent, with its spotlight, hand and bubble.
    static TutorialManager* Create(engine::Node* parent);

protected:
    void OnDestroy() override;

private:
    void OnTrackedButtonClicked();
    engine::Routine FailSafe(float timeout);
    engine::Routine ButtonAfterDelay(engine::Button* button, float delay, float addedMargin);

    engine::Button* buttonWithListener = nullptr;
    engine::Subscription trackedClick;
    bool ignoreTrackedButtonClick = false;
    engine::RoutineHandle failSafeRoutine;
    std::function<void()> stepFailSafeAction;
    std::string stepFailSafeContext;
};
