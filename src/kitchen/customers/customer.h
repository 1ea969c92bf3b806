#pragma once
// One pooled customer of a kitchen level: it walks from a door to its seat, shows its order in a bubble, waits on
// its patience bar with a mood that follows it, takes the plates sold to it one order line at a time and walks
// out, happy when served, angry when not. Customers are reused: the level manager hides one in its pool when it
// has left. The character's clips ("Walk", "AngryWalk", "Idle", "IdleMovement", "Happy", "Happy2", "Angry") are
// content, and the serving and leaving routines wait on their lengths.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/content/customer_menu.h"
#include "data/player/level_events.h"
#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

class CustomerMenuBubble;
class CustomerMenuPlate;
class CustomerObjectiveElement;
class CustomerTimer;
class LevelInterface;
class GameManager;
class LevelDifficultySO;
class Plate;

namespace engine {
class Node;
class SkeletonAnimation;
}  // namespace engine

class Customer : public engine::Component {
public:
    // Seated, showing its order, patience started.
    static engine::StaticEvent<Customer*> OnCustomerInit;
    // One line of its order was delivered.
    static engine::StaticEvent<CustomerMenuPlate*> OnCustomerDish;
    // A served customer leaves pleased on a level with a likes goal.
    static inline engine::StaticEvent<>& OnCustomerLike = LevelEvents::OnCustomerLike;
    // The last line was delivered: the customer kind and where it sits.
    static inline engine::StaticEvent<int, engine::Vec3>& OnCustomerServed = LevelEvents::OnCustomerServed;
    // It starts walking out, served or not.
    static inline engine::StaticEvent<Customer*>& OnCustomerGo = LevelEvents::OnCustomerGo;
    // It reached its exit and was cleared.
    static engine::StaticEvent<Customer*> OnCustomerExit;

    Customer();

    engine::SkeletonAnimation* skeletonGraphic = nullptr;  // its horizontal scale sign mirrors the character
    int customerID = 0;
    engine::Vec2 customerIdleMovement{3, 6};  // fewest and most seconds between two idle fidgets
    engine::Node* menuPanel = nullptr;        // the order bubble
    engine::Node* menuHolder = nullptr;       // the order icons inside the bubble
    ::CustomerTimer* customerTimer = nullptr;
    std::shared_ptr<const engine::AudioClip> menuSound;   // the order shows
    std::shared_ptr<const engine::AudioClip> coinsSound;  // a served customer pays

    // Called by the level manager on a customer it has shown, seated and placed at a door.
    void InitCustomer(LevelDifficultySO* level, const CustomerMenu& menu, int seat);
    // A tutorial customer placed on its seat at once; mirrored when index is even.
    void InstantSpawn(int index);
    // The first unclaimed line the plate satisfies, claimed for it; null when none.
    CustomerMenuPlate* CheckPlate(const Plate& plate);
    // Serves the line the icon stands for (the flying icon lands on it).
    void RemovePlate(CustomerMenuPlate* icon);
    // Sends the customer away: after its last line, or when the level's time is up.
    void FinishCustomer();
    // Remaining patience, 1 full .. 0 empty.
    float CustomerPercentage() const;
    void PauseTimer();
    void PauseCustomer() { PauseTimer(); }
    void ResumeCustomer();
    // Refills the patience, unpaused.
    void ResetTimer();
    // Shortens the patience by that many seconds.
    void SetCustomerTime(float seconds);

    bool CustomerReady() const { return customerReady; }
    bool CustomerServed() const { return customerServed; }
    bool CustomerExit() const { return customerExit; }
    bool IsWalkingIn() const;
    int CustomerQueuePosition() const { return customerQueuePosition; }
    const CustomerMenu& Menu() const { return customerMenu; }
    const std::vector<CustomerMenuPlate*>& CustomerMenuPlates() const { return customerMenuPlates; }
    CustomerObjectiveElement* Like() const { return like.Get(); }
    ::CustomerTimer* CustomerTimer() const { return customerTimer; }
    engine::Node* MenuHolder() const { return menuHolder; }
    const std::string& CurrentAnimationName() const { return currentAnimationName; }

protected:
    // Keeps the bubble's place and takes its show and hide animations.
    void Awake() override;
    // Follows the restaurant tutorial: patience pauses while it runs.
    void OnEnable() override;
    void OnDisable() override;

private:
    void CreateMenu();
    void LayOutMenu();
    float MenuRoom() const;
    engine::Routine CustomerGoIn();
    engine::Routine CustomerWait();
    engine::Routine AnimMenu(CustomerMenuPlate* icon);
    engine::Routine ExitCustomer();
    engine::Routine IdleMovementCustomer();
    engine::Routine HappyDeliverCustomer();
    void StartWaiting();
    void DisableCustomer();
    void ShowMenuBubble();
    void HideMenuBubble(bool instant);
    bool TutorialShown() const;
    bool LikesLevel() const;
    engine::Node* Seat() const;
    void Mirror(bool mirrored);
    bool Mirrored() const;
    // One frame's walk toward target; true when arrived (checked before moving).
    bool StepToward(engine::Vec3 target, bool checkArrival);
    float AnimationLength(const char* animation) const;

    // The character's clips; the current one is compared each frame of a wait, so by value rather than by name.
    enum class Clip : uint8_t { None, Walk, AngryWalk, Idle, IdleMovement, Happy, Happy2, Angry };
    static const char* ClipName(Clip clip);

    // Animations: set only when different from the current one.
    void SetAnimation(Clip clip, bool loop);
    void CustomerHappy();
    void CustomerWalk();
    void CustomerWalkAngry();
    void CustomerAngry();
    void CustomerIdle();
    // Asking for idling would change nothing: it idles with its fidgets running, or is fidgeting or delighted.
    bool Idling() const {
        return currentClip == Clip::Idle ? animationRecorded
                                         : currentClip == Clip::IdleMovement || currentClip == Clip::Happy2;
    }
    void CustomerDeliver();
    void StopCustomerIdleMovement();

    std::string currentAnimationName;
    Clip currentClip = Clip::None;  // the clip currentAnimationName names
    int customerQueuePosition = 0;
    bool customerReady = false;
    bool customerServed = false;
    bool customerExit = false;
    engine::Vec3 menuPosition;
    CustomerMenuBubble* menuBubble = nullptr;
    engine::RoutineHandle waitRoutine;
    engine::RoutineHandle walkRoutine;
    engine::RoutineHandle animationRoutine;
    bool animationRecorded = false;
    std::vector<CustomerMenuPlate*> customerMenuPlates;
    engine::Ref<CustomerObjectiveElement> like;
    LevelDifficultySO* currentLevel = nullptr;
    CustomerMenu customerMenu;
    engine::Ref<GameManager> gameManager;
    engine::Ref<LevelInterface> gameInterface;
    engine::SubscriptionSet tutorialEvents;
};
