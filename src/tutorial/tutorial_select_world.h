#pragma once
// The world selection's lesson for a player who has just unlocked the next world and not yet entered it: once the
// scene shows, the carousel scrolls one card on and stays there, the spotlight and the hand show that world's card,
// and the lesson's button over the card takes the player there and records the lesson as done for this departure.

#include "platform/engine/component.h"
#include "platform/engine/event.h"

class TutorialHighlightElement;
class WorldSelectorController;

namespace engine {
class Node;
class RectTransform;
}  // namespace engine

class TutorialSelectWorld : public engine::Component {
public:
    WorldSelectorController* controller = nullptr;
    TutorialHighlightElement* highlightElement = nullptr;
    engine::Node* hand = nullptr;
    // The lesson's button, put over the highlighted card.
    engine::RectTransform* travelButton = nullptr;

    // On the scene's showing: scroll to the next world.
    void FirstStep();
    // The scroll has come to rest: the carousel locked, the card lit and pointed at.
    void SecondStep();
    // The lesson's button: travel to the lit world.
    void LoadWorld1();

    // Builds the lesson (spotlight, hand and button) on the carousel's lesson node, hidden until the carousel's
    // check shows it.
    static TutorialSelectWorld* Create(engine::Node* lessonNode, WorldSelectorController* controller);

protected:
    // Armed when the carousel's check shows the lesson.
    void Awake() override;

private:
    int TargetCard() const;

    engine::Subscription sceneShown;
    engine::Subscription animOver;
    engine::Subscription clicks;
};
