#pragma once
// The in-kitchen tutorial runner, as far as the level uses it: the scripted lesson of a tutorial level (its
// start, the customers it asks for, the flag that lets normal spawning begin) and the one-time lessons the level
// gives (first burn, first plate thrown away, the explanation of a broken restriction). It sits on the level
// interface and is inactive unless something runs; whoever starts a run makes it active first, and the level
// defers to it while it is active. A step on a station unblocks that station and advances on its event; the
// spotlight opens its holes over what the step is about, the hand points at it, and the chef's bubble stands in
// the other half of the screen so that it never covers the target.

#include <string>
#include <vector>

#include "data/content/lose_reason.h"
#include "kitchen/level/level_tutorial.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"

class Cooker;
class Customer;
class TutorialHighlightElement;
class TutorialRestaurantStepSO;
enum class RestaurantStepType;

namespace engine {
class Node;
class RectTransform;
class Text;
}  // namespace engine

class TutorialRestaurant : public LevelTutorial {
public:
    // OnTutorialStart (a scripted run or a one-time lesson starts; customers pause their patience) and
    // OnTutorialFinish (the runner has no step left; customers resume) are LevelTutorial's.

    engine::Node* chefBubble = nullptr;
    engine::Text* chefText = nullptr;
    // The pointing hand and the spotlight; made under the runner's node when the scene sets none.
    engine::Node* tutorialHand = nullptr;
    TutorialHighlightElement* tutorialHighlightElement = nullptr;

    // The scripted steps are over: normal spawning may begin.
    bool StartLevel() const override { return startLevel; }
    // A step asked for one more customer; the spawn loop clears it when it brings one in.
    bool AddCustomer() const override { return addCustomer; }
    void SetAddCustomer(bool add) override { addCustomer = add; }
    int CurrentStep() const { return currentStep; }
    Customer* CurrentCustomer() const { return currentCustomer; }

    // Builds the kitchen's idle hints (a hidden node under parent) for the level interface, which shows them on its
    // first frame; made here so that the interface needs no more of the tutorials than this runner.
    static engine::Node* MakeIdleHints(engine::Node* parent);

    // Starts the level's scripted lesson at step 0 with every station blocked.
    void InitTutorial(const std::vector<TutorialRestaurantStepSO*>& steps) override;
    // One-time lesson on a burnt cooker; ends once a burnt cooker was emptied and the player tapped.
    void FirstTimeBurn(Cooker* cooker) override;
    // One-time lesson on a plate thrown away at this position; ends at the player's tap.
    void FirstTimeGarbage(engine::Vec2 position) override;
    // Explains a no-burn loss on this cooker; ends at the player's tap.
    void LoseGame(Cooker* cooker) override;
    // Explains a garbage or customer loss at this position, by the lose reason; ends at the player's tap.
    void LoseGame(engine::Vec2 position) override;
    // The first-lose lesson over a continue window: points at its use button and ends when the window closes. It
    // draws over the window, whose shade would otherwise hide it.
    void FirstTimeLose(engine::Node* window, engine::Node* useButton);
    // Advances to the next step (the handler of the steps' station and button events).
    void NextStep();
    // During the first-lose lesson: gives back the power-up the continue just spent, then ends the lesson.
    void FreePowerUp();
    // Hides the bubble and the hand and resets and hides the spotlight.
    void HideTutorialUI();

protected:
    // Makes the hand and the spotlight when the scene has none.
    void Awake() override;
    // Hides the pointers each time it shows.
    void OnEnable() override;
    // Drops every subscription of a step or lesson.
    void OnDisable() override;

private:
    engine::Routine StartTutorial();
    engine::Routine NextStepCorroutine();
    engine::Routine ClickStep();
    engine::Routine WaitFrameStep();
    engine::Routine WaitGarbage();
    engine::Routine WaitNoGarbage();
    engine::Routine ClickLoseTutorialStep();
    engine::Routine WaitWindowClosed(engine::Node* window, engine::Node* useButton);
    void SetupStep(const TutorialRestaurantStepSO* step);
    // Unblocks the step's station; its rectangle, or null when none matches.
    engine::RectTransform* UnblockStation(const TutorialRestaurantStepSO* step);
    // What a tap step points at (a top-bar item, the first customer's patience); null for the others.
    engine::RectTransform* TapTarget(RestaurantStepType type) const;
    void KeepBubbleOffTarget(const engine::RectTransform& target);
    void KeepBubbleOffPoint(engine::Vec2 screen);
    // Holes and hand of a step, once its target is known.
    void PointAt(const TutorialRestaurantStepSO& step, engine::RectTransform* target);
    void ShowOverlay();
    void ShowHandAt(engine::Vec2 screen, float rotation);
    void HideHand();
    // A kitchen world position moved by an offset in interface units.
    static engine::Vec2 Shifted(engine::Vec2 world, engine::Vec2 offset);
    static engine::RectTransform* RectOf(engine::Node* node);
    // Drops the step's subscriptions and undoes what it set up.
    void LeaveStep(const TutorialRestaurantStepSO* step);
    void ShowBubble(const std::string& key, engine::Vec3 position);
    void BlockAll();
    void UnblockAll();

    std::vector<TutorialRestaurantStepSO*> tutorialSteps;
    int currentStep = 0;
    bool startLevel = false;
    bool addCustomer = false;
    bool garbage = false;
    Customer* currentCustomer = nullptr;
    LoseReason loseReason = LoseReason::None;
    engine::SubscriptionSet stepEvents;
};
