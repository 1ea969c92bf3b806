#pragma once
// What the kitchen asks of the interface drawn over its level, which sits above it (GameInterface is this
// component): the counters it shows, its blocking and the end-of-level windows, the pools of feedback objects the
// customers take, the top bar's combo counter and objective icon, the station and serve sounds, and the kitchen
// lessons of a tutorial level. The live interface is the current one. The level windows' events the kitchen
// follows are declared here as well and stay the windows' under their own names.

#include <memory>
#include <vector>

#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"

class ComboPanel;
class CustomerObjectiveElement;
class LevelTutorial;
enum class StationSound;

namespace engine {
class Node;
}

class LevelInterface : public engine::Component {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;
    // The level manager makes the interface from this template under its canvas.
    static constexpr const char* kTemplatePath = "UI/Restaurants/GameInterface";

    virtual void BlockGameInterface() = 0;
    virtual void UnblockGameInterface() = 0;
    virtual void CoinsText(int coins) = 0;
    virtual void DishText(int dishes) = 0;
    virtual void LikeText(int likes) = 0;
    virtual void QueueText(int customers) = 0;
    virtual void UpdateTimer(int seconds) = 0;
    virtual void EnableExtraChancePanel() = 0;
    virtual void WinLevel() = 0;
    virtual void LoseLevel() = 0;
    virtual bool IsTutorialShown() const = 0;

    virtual engine::Node* GetCustomerCheck() const = 0;
    virtual CustomerObjectiveElement* GetCustomerObjetive() = 0;
    virtual const std::vector<engine::Node*>& ComboTextsInstances() const = 0;
    virtual const std::vector<engine::Node*>& CustomerCoinsInstances() const = 0;
    virtual engine::Node* CustomerPrefabs() const = 0;
    // The top bar's; null without a top bar.
    virtual ComboPanel* TopBarComboHolder() const = 0;
    virtual engine::Node* TopBarObjectiveIcon() const = 0;
    // The kitchen lessons; null on levels without them.
    virtual LevelTutorial* KitchenLessons() const = 0;

    virtual void PlayStationSound(StationSound sound) = 0;
    virtual void PlayDishServedSfx() = 0;
    // A clip on the sound service's effects channel; nothing without one or without a clip.
    static void PlaySfx(const Clip& clip);

    // The live interface; null while none exists.
    static LevelInterface* Current();

protected:
    static void SetCurrent(LevelInterface* ui);
    static void ClearCurrent(const LevelInterface* ui);
};

// The level windows' events that the kitchen follows: SecondChancePanel::OnUseSecondChance and
// LeavePanel::OnQuitGamePlay.
struct LevelWindowEvents {
    static engine::StaticEvent<> OnUseSecondChance;
    static engine::StaticEvent<> OnQuitGamePlay;
};
