#pragma once
// The window that offers one continue after a broken restriction (a customer left, something burnt, something
// thrown away): spend a stored second chance and play on, or decline and lose. For now the kitchen's side of it;
// its texts, pictures, gem purchase and warnings come with the rest of the level interface. Every way out sets the
// level manager's finishLevel, which releases the waiting level.

#include "platform/engine/component.h"
#include "platform/engine/event.h"

class TutorialRestaurant;

class SecondChancePanel : public engine::Component {
public:
    // Raised first thing when a second chance is accepted, before the level resumes.
    static engine::StaticEvent<> OnUseSecondChance;
    // A stored second chance was spent here (not on a gem purchase).
    static engine::StaticEvent<> OnExtraChanceUse;

    TutorialRestaurant* tutorial = nullptr;

    // Spends one stored second chance and continues the level.
    void UseExtraChance();
    // Declines: the level ends lost, except while the kitchen tutorial is on screen.
    void ClosePanel();

private:
    // Clears the loss three frames after the announcement (frames: time stands still behind the window).
    engine::Routine UseSecondChance();
};
