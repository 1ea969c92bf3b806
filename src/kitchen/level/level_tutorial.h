#pragma once
// What the kitchen asks of the lessons of a tutorial level, which sit above it (TutorialRestaurant is this
// component): the lesson steps, whether the level may start and a customer may come, and the first burn, the first
// throw-away and the loss shown as lessons. Its start and finish events are declared here and stay the lessons'.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"

class Cooker;
class TutorialRestaurantStepSO;

class LevelTutorial : public engine::Component {
public:
    // A step that pauses the kitchen began; the last such step ended.
    static engine::StaticEvent<> OnTutorialStart;
    static engine::StaticEvent<> OnTutorialFinish;

    virtual bool StartLevel() const = 0;
    virtual bool AddCustomer() const = 0;
    virtual void SetAddCustomer(bool add) = 0;
    virtual void InitTutorial(const std::vector<TutorialRestaurantStepSO*>& steps) = 0;
    virtual void FirstTimeBurn(Cooker* cooker) = 0;
    virtual void FirstTimeGarbage(engine::Vec2 position) = 0;
    virtual void LoseGame(Cooker* cooker) = 0;
    virtual void LoseGame(engine::Vec2 position) = 0;
};
